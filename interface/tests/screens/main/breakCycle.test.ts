// The cost of a countdown: the screen that owns the timer draws again only when
// the phase, the step or the countdown changes; the tick reaches the clock's
// views alone, and none of them while the document is hidden.
import { h, render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { CuePlayer, useRotation, type Reminders } from '../../../engine';
import { remainingText } from '../../../screens/main/remainingText';
import type { TimerClock } from '../../../screens/main/timerClock';
import { useBreakCycle, type BreakCycle } from '../../../screens/main/useBreakCycle';
import { useClockValue } from '../../../screens/main/useClockValue';
import { defaultSettings } from '../../../store/records';
import { memoryStore } from '../../engine/fakes';
import { startEnglish } from '../editorHarness';

const T0 = new Date(2025, 2, 10, 10).getTime();
const MIN = 60_000;

const quietReminders: Reminders = {
  getPermissionState: () => 'granted',
  requestPermission: () => Promise.resolve('granted'),
  watchPermission: () => () => {},
  showReminder: vi.fn(),
  closeReminder: vi.fn(),
  notificationSettingsTarget: () => null,
  openNotificationSettings: () => {},
  showTestReminder: () => () => {},
};

let root: HTMLElement;
let hidden = false;

beforeAll(() => {
  startEnglish();
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
});
beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(T0);
  hidden = false;
  root = document.createElement('div');
  document.body.append(root);
});
afterEach(() => {
  act(() => render(null, root));
  root.remove();
  vi.useRealTimers();
});

function mountScreen(stored: Record<string, unknown> = {}, groupId = 'warmup') {
  const mem = memoryStore(stored);
  const player = new CuePlayer({ unlockOnPlay: false, createOutput: () => null });
  const counts = { screen: 0, time: 0 };
  const shown = { text: '' };
  let cycle = {} as BreakCycle;

  function Time({ clock }: { clock: TimerClock }) {
    counts.time += 1;
    shown.text = useClockValue(clock, (values) => remainingText(values.remainingMs));
    return h('span', {}, shown.text);
  }

  function Screen() {
    counts.screen += 1;
    const rotation = useRotation({ groupId, sets: [], userExercises: [], onGroupChange: () => {}, store: mem.store });
    cycle = useBreakCycle({
      settings: defaultSettings,
      rotation: rotation.controller,
      store: mem.store,
      player,
      reminders: quietReminders,
      hostKind: 'desktop',
    });
    return h(Time, { clock: cycle.clock });
  }

  act(() => render(h(Screen, {}), root));
  return { counts, shown, cycle: () => cycle };
}

const advance = (ms: number) =>
  act(() => {
    vi.advanceTimersByTime(ms);
  });

describe('a running countdown', () => {
  it('draws the owner only for the transition and the time text once a second', () => {
    const { counts, shown, cycle } = mountScreen();
    act(() => cycle().startWork());
    const afterStart = { ...counts };
    expect(shown.text).toBe('30:00');

    // One act per second, so no draw is merged into another.
    for (let second = 0; second < 10; second++) advance(1000);
    expect(counts.screen).toBe(afterStart.screen);
    expect(shown.text).toBe('29:50');
    // 40 ticks, 10 changes of the text.
    expect(counts.time - afterStart.time).toBe(10);
  });

  it('draws nothing while hidden, catches up when shown, and still ends the countdown on time', () => {
    const { counts, shown, cycle } = mountScreen({ 'zt.timer': { phase: 'working', endsAt: T0 + 2 * MIN, durationMs: 30 * MIN } });
    expect(shown.text).toBe('02:00');
    hidden = true;
    act(() => {
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const before = { ...counts };
    advance(60_000);
    expect(counts).toEqual(before);
    expect(shown.text).toBe('02:00');

    hidden = false;
    act(() => {
      document.dispatchEvent(new Event('visibilitychange'));
    });
    expect(shown.text).toBe('01:00');
    expect(counts.screen).toBe(before.screen);

    hidden = true;
    advance(60_000);
    expect(cycle().phase).toBe('alert');
    expect(counts.screen).toBe(before.screen + 1);
  });

  it('a new step of the same phase draws the owner and shows the new countdown at once', () => {
    const { counts, shown, cycle } = mountScreen(
      { 'zt.timer': { phase: 'exercising', endsAt: T0 + 10_000, durationMs: 40_000, step: 0 } },
      'back_day',
    );
    expect(shown.text).toBe('00:10');
    const before = counts.screen;
    act(() => cycle().finishExercise());
    expect(cycle().step).toBe(1);
    expect(counts.screen).toBe(before + 1);
    expect(shown.text).toBe('00:40');
  });
});
