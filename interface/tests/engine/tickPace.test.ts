import { describe, expect, it } from 'vitest';
import { nextTickDelay } from '../../engine/tickPace';

const MIN = 60000;
const RING = 949;

describe('the display tick', () => {
  it.each([
    ['30 minutes, just started', 30 * MIN, 30 * MIN, 500],
    ['30 minutes, 200 ms in: on the half second', 30 * MIN - 200, 30 * MIN, 300],
    ['30 minutes, a tick late: realigned', 30 * MIN - 1507, 30 * MIN, 493],
    ['a 10-minute snooze, a step every 632 ms: on the half second', 7 * MIN + 100, 10 * MIN, 100],
    ['a 5-minute snooze, a step every 316 ms', 3 * MIN, 5 * MIN, 250],
    ['an exercise of 40 s', 20000, 40000, 250],
    ['no length (a record read back damaged)', 1000, 0, 250],
  ])('%s', (_name, remainingMs, durationMs, delay) => {
    expect(nextTickDelay(remainingMs, durationMs, RING)).toBe(delay);
  });

  it('keeps the quick tick when the display gives no step count', () => {
    expect(nextTickDelay(30 * MIN, 30 * MIN, Infinity)).toBe(250);
  });
});
