// The arc follows the clock in whole units: ticks that move it less than that
// draw nothing, one-unit steps move at once, and longer steps glide.
import { h } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import type { ClockValues, TimerClock } from '../../../engine';
import { ProgressRing } from '../../../screens/main/ProgressRing';
import { RING_CIRCUMFERENCE } from '../../../screens/main/ringGeometry';
import { mount, startEnglish, unmountAll } from '../editorHarness';

function manualClock(durationMs: number) {
  const listeners = new Set<() => void>();
  let remainingMs = durationMs;
  const clock: TimerClock = {
    read: (): ClockValues => ({ remainingMs, progress: 1 - remainingMs / durationMs }),
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
  const advance = (ms: number) =>
    act(() => {
      remainingMs -= ms;
      for (const listener of listeners) listener();
    });
  return { clock, advance };
}

beforeAll(() => startEnglish());
afterEach(() => unmountAll());

describe('the countdown arc', () => {
  it('is drawn again only when it moves by a whole unit, gliding only over longer steps', () => {
    const workMs = 25 * 60_000;
    const msPerUnit = workMs / RING_CIRCUMFERENCE; // about 1.6 s
    const { clock, advance } = manualClock(workMs);
    const root = mount(
      h(ProgressRing, { phase: 'working', step: 0, perBreak: 1, clock, language: 'en', onStart() {}, onGo() {}, onBackToWork() {} }),
    );
    const arc = () => root.querySelector('.ring-arc')!;
    const offset = () => Number(arc().getAttribute('stroke-dashoffset'));

    advance(msPerUnit * 0.3);
    expect(offset()).toBe(0);

    advance(msPerUnit * 0.3); // past half a unit: one unit, at once
    expect(offset()).toBeCloseTo(0.6, 6);
    expect(arc().classList.contains('ring-arc-step')).toBe(true);

    advance(msPerUnit * 5); // a longer step glides over 0.3 s
    expect(offset()).toBeCloseTo(5.6, 6);
    expect(arc().classList.contains('ring-arc-step')).toBe(false);
  });
});
