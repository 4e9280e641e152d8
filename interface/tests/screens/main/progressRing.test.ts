// The arc follows the text's whole seconds in whole units: ticks that move it
// less than that draw nothing, steps of a second move at once and change only the piece the
// arc's end lies in, and long moves glide on the whole circle. The text and the
// alert's pulse change in the ways WebKitGTK draws cheaply.
import { h } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import type { ClockValues, TimerClock } from '../../../engine';
import { ProgressRing } from '../../../screens/main/ProgressRing';
import { GLIDE_FROM_UNITS } from '../../../screens/main/ProgressRing';
import { PULSE_CYCLE_MS, PULSE_SCALES } from '../../../screens/main/useAlertPulse';
import { ARC_PIECES, PIECE_LENGTH, pieceLengths, RING_CIRCUMFERENCE, shownProgress } from '../../../screens/main/ringGeometry';
import { mount, startEnglish, unmountAll } from '../editorHarness';

function manualClock(durationMs: number) {
  const listeners = new Set<() => void>();
  let remainingMs = durationMs;
  const clock: TimerClock = {
    read: (): ClockValues => ({ remainingMs, durationMs }),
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

function ring(durationMs: number) {
  const { clock, advance } = manualClock(durationMs);
  const root = mount(
    h(ProgressRing, { phase: 'working', step: 0, perBreak: 1, clock, language: 'en', onStart() {}, onGo() {}, onBackToWork() {} }),
  );
  const arc = () => root.querySelector('.ring-arc')!;
  const pieces = () => [...arc().querySelectorAll('path')];
  const time = () => root.querySelector('.ring-time')!;
  return { advance, arc, pieces, time };
}

describe('the countdown arc', () => {
  it('is drawn again only when it moves by a whole unit, and then only in the piece its end lies in', () => {
    const workMs = 25 * 60_000; // a unit every 1.6 s
    const { advance, arc, pieces } = ring(workMs);
    expect(pieces()).toHaveLength(ARC_PIECES);
    const before = pieces();

    advance(999);
    expect(Number(arc().getAttribute('data-offset'))).toBe(0);

    advance(1); // a second shown: 0.63 units, drawn as one
    const offset = (RING_CIRCUMFERENCE * 1000) / workMs;
    expect(Number(arc().getAttribute('data-offset'))).toBeCloseTo(offset, 6);
    const after = pieces();
    expect(after).toEqual(before); // the same elements, not new ones
    const changed = after.filter((piece) => piece.getAttribute('stroke-dasharray') !== null);
    expect(changed).toHaveLength(1);
    expect(changed[0]).toBe(after.at(-1));
    expect(Number(changed[0].getAttribute('stroke-dasharray')!.split(' ')[0])).toBeCloseTo(PIECE_LENGTH - offset, 6);

    advance(1000); // 1.26 units shown, still one when rounded: nothing drawn
    expect(Number(arc().getAttribute('data-offset'))).toBeCloseTo(offset, 6);
  });

  it('moves a short countdown with its text, once a second, not at every tick', () => {
    const exerciseMs = 3 * 60_000;
    const { advance, arc, time } = ring(exerciseMs);
    const offsets = [];
    const texts = [];
    for (let tick = 0; tick < 8; tick += 1) {
      advance(250);
      offsets.push(Number(arc().getAttribute('data-offset')));
      texts.push(time().textContent);
    }
    const second = (RING_CIRCUMFERENCE * 1000) / exerciseMs;
    expect(offsets.map((offset) => Math.round(offset / second))).toEqual([0, 0, 0, 1, 1, 1, 1, 2]);
    expect(texts).toEqual(['03:00', '03:00', '03:00', '02:59', '02:59', '02:59', '02:59', '02:58']);
  });

  it.each([
    ['a tick of the shortest exercise', 15_000, 250, false],
    ['a late tick of the shortest exercise', 15_000, 1000, false],
    ['a minute of work shown again after hiding', 30 * 60_000, 60_000, false],
    ['ten minutes of work shown again after hiding', 30 * 60_000, 10 * 60_000, true],
  ])('%s: glides %s', (_name, durationMs, stepMs, glides) => {
    const { advance, arc } = ring(durationMs);
    advance(stepMs);
    expect(arc().tagName.toLowerCase()).toBe(glides ? 'circle' : 'g');
    expect((RING_CIRCUMFERENCE * stepMs) / durationMs >= GLIDE_FROM_UNITS).toBe(glides);
  });
});

describe('the countdown text', () => {
  // WebKitGTK draws an edited text node at several times the cost of a replaced one.
  it('is a new text node in the same element each second, and untouched between', () => {
    const { advance, time } = ring(30 * 60_000);
    const element = time();
    const first = element.firstChild;
    expect(element.textContent).toBe('30:00');

    advance(400);
    expect(element.firstChild).toBe(first);

    advance(700);
    expect(time()).toBe(element);
    expect(element.childNodes).toHaveLength(1);
    expect(element.textContent).toBe('29:59');
    expect(element.firstChild).not.toBe(first);
    expect(first!.textContent).toBe('30:00');
  });
});

describe('shownProgress', () => {
  it.each([
    ['at the start', 60_000, 60_000, 0],
    ['within the first second', 59_001, 60_000, 0],
    ['a second in', 59_000, 60_000, 1 / 60],
    ['in the last second', 1, 60_000, 59 / 60],
    ['at the end', 0, 60_000, 1],
    ['more than the length left (a wall clock set back)', 90_000, 60_000, 0],
    ['no countdown', 0, 0, 0],
  ])('%s', (_name, remainingMs, durationMs, progress) => {
    expect(shownProgress(remainingMs, durationMs)).toBeCloseTo(progress, 9);
  });
});

describe('pieceLengths', () => {
  it.each([
    [RING_CIRCUMFERENCE, ARC_PIECES, 0],
    [PIECE_LENGTH * 5, 5, 0],
    [PIECE_LENGTH * 5 + 3, 5, 3],
    [2, 0, 2],
    [0, 0, 0],
  ])('shows %d units as %d whole pieces and a part of %d', (shown, whole, part) => {
    const lengths = pieceLengths(shown);
    expect(lengths.filter((length) => length === PIECE_LENGTH)).toHaveLength(whole);
    expect(lengths.find((length) => length > 0 && length < PIECE_LENGTH) ?? 0).toBeCloseTo(part, 9);
    expect(lengths.reduce((sum, length) => sum + length, 0)).toBeCloseTo(shown, 9);
  });
});

describe("the alert's pulse", () => {
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  function alertRing() {
    const { clock } = manualClock(60_000);
    const root = mount(
      h(ProgressRing, { phase: 'alert', step: 0, perBreak: 1, clock, language: 'en', onStart() {}, onGo() {}, onBackToWork() {} }),
    );
    return root.querySelector<HTMLElement>('.ring')!;
  }
  const scaleOf = (element: HTMLElement) => Number(/scale\(([\d.]+)\)/.exec(element.style.transform)?.[1] ?? 1);
  const stepMs = PULSE_CYCLE_MS / PULSE_SCALES.length;

  it('swells and settles in held steps, cycle after cycle, and stops while the page is hidden', () => {
    vi.useFakeTimers();
    const ring = alertRing();
    const seen: number[] = [];
    for (let step = 0; step < 2 * PULSE_SCALES.length; step += 1) {
      seen.push(scaleOf(ring));
      vi.advanceTimersByTime(stepMs);
    }
    expect(seen).toEqual([...PULSE_SCALES, ...PULSE_SCALES]);
    expect(Math.max(...seen)).toBe(1.03);

    vi.advanceTimersByTime(3 * stepMs);
    let hidden = true;
    vi.spyOn(document, 'hidden', 'get').mockImplementation(() => hidden);
    document.dispatchEvent(new Event('visibilitychange'));
    expect(ring.style.transform).toBe('');
    expect(vi.getTimerCount()).toBe(0);

    hidden = false;
    document.dispatchEvent(new Event('visibilitychange'));
    vi.advanceTimersByTime(stepMs);
    expect(scaleOf(ring)).toBe(PULSE_SCALES[1]);
  });

  it('wakes only to draw a change: each wakeup moves the ring, twelve a cycle', () => {
    vi.useFakeTimers();
    const ring = alertRing();
    const drawn = [ring.style.transform];
    const end = Date.now() + 3 * PULSE_CYCLE_MS;
    for (;;) {
      vi.advanceTimersToNextTimer();
      if (Date.now() > end) break;
      drawn.push(ring.style.transform);
    }
    expect(drawn).toHaveLength(1 + 3 * 12);
    expect(drawn.every((transform, i) => i === 0 || transform !== drawn[i - 1])).toBe(true);
  });

  it('does not move when motion is reduced', () => {
    vi.useFakeTimers();
    vi.stubGlobal('matchMedia', (query: string) => ({ matches: query.includes('reduce'), addEventListener() {}, removeEventListener() {} }));
    const ring = alertRing();
    vi.advanceTimersByTime(PULSE_CYCLE_MS);
    expect(ring.style.transform).toBe('');
    expect(vi.getTimerCount()).toBe(0);
  });
});
