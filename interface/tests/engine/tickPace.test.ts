import { describe, expect, it } from 'vitest';
import { nextTickDelay } from '../../engine/tickPace';

const MIN = 60000;
const SECOND_STEPS = 1000;

describe('the display tick', () => {
  it.each([
    ['30 minutes, just started', 30 * MIN, 1000],
    ['30 minutes, 200 ms in: on the next whole second', 30 * MIN - 200, 800],
    ['30 minutes, a tick late: realigned', 30 * MIN - 1507, 493],
    ['a tick 2 ms early: waits out the 2 ms, so the change is not a second late', 30 * MIN - 998, 2],
    ['a snooze, 100 ms before a whole second', 3 * MIN + 100, 100],
    ['an exercise, on a whole second', 20000, 1000],
    ['nothing left (a record read back damaged)', 0, 1000],
  ])('%s', (_name, remainingMs, delay) => {
    expect(nextTickDelay(remainingMs, SECOND_STEPS)).toBe(delay);
  });

  it('keeps the quick tick for a display that moves in smaller steps, or gives none', () => {
    expect(nextTickDelay(30 * MIN, 316)).toBe(250);
    expect(nextTickDelay(30 * MIN, 0)).toBe(250);
  });
});
