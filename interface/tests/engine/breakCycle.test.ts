// The hooks together, as the main screen wires them: timer, rotation, cues,
// reminders and permission, over a store in memory, a fake clock, a fake
// audio output and a fake host bridge. Then the cost of a countdown: the owner
// of the timer draws again only when the phase, the step or the countdown
// changes; the tick reaches the clock's views alone, and none of them while
// the document is hidden.
import { h, render } from 'preact';
import { act } from 'preact/test-utils';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import { createReminders, type Reminders } from '../../engine/reminders';
import { CuePlayer, REFILL_MS } from '../../engine/soundCues';
import type { TimerClock } from '../../engine/timerClock';
import { useBreakTimer, type BreakTimerHandle } from '../../engine/useBreakTimer';
import { usePermission, type PermissionHandle } from '../../engine/usePermission';
import { useRotation, type RotationHandle } from '../../engine/useRotation';
import { remainingText } from '../../screens/main/remainingText';
import { useClockValue } from '../../screens/main/useClockValue';
import { STORE_KEYS } from '../../store/localStore';
import { defaultSettings, type ActivityRecord, type Settings } from '../../store/records';
import { FakeAudioContext, memoryStore, settle } from './fakes';
import { screenFixture } from './screenFixture';
import { loadLanguage } from '../../languagePacks/load';

// Russian texts come as a chunk of their own; these tests read them.
beforeAll(() => loadLanguage('ru'));

const T0 = new Date(2024, 4, 6, 10).getTime();
const MIN = 60000;

const page = screenFixture(T0);

function mount(settingsPatch: Partial<Settings>, stored: Record<string, unknown> = {}) {
  const mem = memoryStore(stored);
  const audio = new FakeAudioContext();
  const player = new CuePlayer({ unlockOnPlay: true, createOutput: () => audio });
  const reminders = createReminders({ hostKind: 'desktop', osName: 'linux' });
  const settings: Settings = { ...defaultSettings, ...settingsPatch };
  const handles = {} as { timer: BreakTimerHandle; rotation: RotationHandle; permission: PermissionHandle };

  function Screen() {
    const rotation = useRotation({
      groupId: settings.group,
      sets: [],
      userExercises: [],
      onGroupChange: () => {},
      store: mem.store,
    });
    const timer = useBreakTimer({ settings, rotation: rotation.controller, store: mem.store, player, reminders, hostKind: 'desktop' });
    const permission = usePermission(reminders);
    Object.assign(handles, { timer, rotation, permission });
    return null;
  }

  act(() => render(h(Screen, {}), page.root));
  return {
    handles,
    audio,
    stats: () => (mem.stored(STORE_KEYS.stats) ?? []) as ActivityRecord[],
    stored: mem.stored,
    advance: (ms: number) =>
      act(() => {
        vi.advanceTimersByTime(ms);
      }),
    freqs: () => audio.oscillators.map((tone) => tone.freq),
  };
}

const REMINDER_BUTTONS = [
  { id: 'go', label: 'Start break' },
  { id: 'snooze', label: 'Snooze 5 min' },
];

const HEADS_UP_BUTTONS = [
  { id: 'snooze', label: 'Snooze 5 min' },
  { id: 'go', label: 'Start now' },
];

describe('a break, end to end', () => {
  it('announces the break, silences it on GO, logs the finished exercise and returns to work by itself', async () => {
    const cycle = mount({ autoWork: true, signalRepeat: 0 });
    act(() => cycle.handles.timer.startWork());
    cycle.advance(30 * MIN);
    await settle();
    expect(cycle.handles.timer.phase).toBe('alert');
    expect(document.title).toBe('⏰ Time to move!');
    // The heads-up a minute ahead, then the break reminder that replaces it, with nothing closed between.
    expect(page.bridge.calls.filter((call) => call.cmd === 'show_notification' || call.cmd === 'close_notification').map((call) => call.args)).toEqual([
      { title: 'Break in 1 minute', body: 'Next: Neck rolls', actions: HEADS_UP_BUTTONS },
      { title: 'Time to move!', body: 'Next: Neck rolls', actions: REMINDER_BUTTONS },
    ]);
    const breakTones = [...cycle.audio.oscillators];
    expect(breakTones.length).toBeGreaterThan(200);

    act(() => cycle.handles.timer.go());
    await settle();
    expect(breakTones.every((tone) => tone.disconnected)).toBe(true);
    expect(document.title).toBe('Zentrel');
    expect(page.bridge.commands()).toContain('close_notification');

    const before = cycle.audio.oscillators.length;
    act(() => cycle.handles.timer.finishExercise());
    // One `back` pattern only, since no back phase follows to stop an endless one.
    expect(cycle.audio.oscillators.slice(before).map((tone) => tone.freq)).toEqual([880, 660]);
    cycle.advance(REFILL_MS * 2);
    expect(cycle.audio.oscillators).toHaveLength(before + 2);
    expect(cycle.stats()).toEqual([{ exerciseId: 'neck_rolls', status: 'done', at: new Date(T0 + 30 * MIN).toISOString() }]);
    expect(cycle.handles.timer.phase).toBe('working');
    expect(cycle.handles.rotation).toMatchObject({ dailyCount: 1, position: 1 });
    expect(cycle.stored(STORE_KEYS.currentExercise)).toBe('shoulder_rolls');

    // The next break's reminder names the exercise the rotation moved on to.
    cycle.advance(30 * MIN);
    await settle();
    expect(page.bridge.calls.filter((call) => call.cmd === 'show_notification').at(-1)?.args).toEqual({
      title: 'Time to move!',
      body: 'Next: Shoulder rolls',
      actions: REMINDER_BUTTONS,
    });
  });

  it('writes no record for an exercise stopped half-way', () => {
    const cycle = mount({});
    act(() => cycle.handles.timer.startWork());
    cycle.advance(30 * MIN);
    act(() => cycle.handles.timer.go());
    cycle.advance(MIN);
    act(() => cycle.handles.timer.stop());
    cycle.advance(10 * MIN);
    expect(cycle.handles.timer.phase).toBe('idle');
    expect(cycle.stats()).toEqual([]);
  });

  it('repeats the back cue until Back to work when work does not restart by itself', () => {
    const cycle = mount({ group: 'back_day', signalRepeat: 0, exerciseMinutes: 3 });
    act(() => cycle.handles.timer.startWork());
    cycle.advance(30 * MIN);
    act(() => cycle.handles.timer.go());
    expect(cycle.handles.timer.durationMs).toBe(MIN);
    const beforeNext = cycle.audio.oscillators.length;
    cycle.advance(MIN);
    // Between the exercises of a break: one `next` note.
    expect(cycle.freqs().slice(beforeNext)).toEqual([880]);
    cycle.advance(MIN);
    cycle.advance(MIN);
    expect(cycle.handles.timer.phase).toBe('back');
    expect(cycle.stats().map((record) => record.exerciseId)).toEqual([
      'standing_back_extension',
      'shoulder_rolls',
      'march_in_place',
    ]);
    const afterBack = cycle.audio.oscillators.length;
    cycle.advance(REFILL_MS);
    expect(cycle.audio.oscillators.length).toBeGreaterThan(afterBack);
    act(() => cycle.handles.timer.startWork());
    const stopped = cycle.audio.oscillators.length;
    cycle.advance(REFILL_MS * 2);
    expect(cycle.audio.oscillators).toHaveLength(stopped);
    expect(cycle.audio.oscillators.every((tone) => tone.disconnected || tone.ended)).toBe(true);
  });
});

describe('start-up', () => {
  it('turns an overdue work period into the alert with the cue and the reminder', async () => {
    const cycle = mount({}, { [STORE_KEYS.timer]: { phase: 'working', endsAt: T0 - 10 * MIN, durationMs: 30 * MIN } });
    cycle.advance(0);
    await settle();
    expect(cycle.handles.timer.phase).toBe('alert');
    expect(cycle.freqs()).toEqual([660, 880, 660, 880]);
    expect(page.bridge.commands()).toContain('show_notification');
    expect(document.title).toBe('⏰ Time to move!');
  });

  it('brings a stored alert back silent, without a reminder, but with the alert title', async () => {
    const cycle = mount({}, { [STORE_KEYS.timer]: { phase: 'alert', endsAt: null, durationMs: 0 } });
    cycle.advance(60 * MIN);
    await settle();
    expect(cycle.audio.oscillators).toEqual([]);
    expect(page.bridge.commands()).not.toContain('show_notification');
    expect(document.title).toBe('⏰ Time to move!');
  });

  it('writes the timer record and the current exercise once at start', () => {
    const cycle = mount({}, { [STORE_KEYS.timer]: { phase: 'bogus' } });
    expect(cycle.stored(STORE_KEYS.timer)).toEqual({ phase: 'idle', endsAt: null, durationMs: 0 });
    expect(cycle.stored(STORE_KEYS.currentExercise)).toBe('neck_rolls');
  });
});

describe('permission', () => {
  it('follows the host: at start, on each focus, and on request', async () => {
    page.bridge.answers.set('notification_permission', () => 'denied');
    const cycle = mount({});
    expect(cycle.handles.permission.state).toBe('granted');
    await act(async () => {
      await settle();
    });
    expect(cycle.handles.permission.state).toBe('denied');

    // The break finds the permission denied and shows nothing.
    act(() => cycle.handles.timer.startWork());
    cycle.advance(30 * MIN);
    await settle();
    expect(page.bridge.commands()).not.toContain('show_notification');

    page.bridge.answers.set('notification_permission', () => 'granted');
    await act(async () => {
      window.dispatchEvent(new Event('focus'));
      await settle();
    });
    expect(cycle.handles.permission.state).toBe('granted');

    page.bridge.answers.set('request_notification_permission', () => 'default');
    await act(async () => {
      await cycle.handles.permission.request();
    });
    expect(cycle.handles.permission.state).toBe('default');
  });
});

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

/** The timer's owner with the countdown text under it, counting how often each draws. */
function mountCounted(stored: Record<string, unknown> = {}, groupId = 'warmup') {
  const mem = memoryStore(stored);
  const player = new CuePlayer({ unlockOnPlay: false, createOutput: () => null });
  const counts = { screen: 0, time: 0 };
  const shown = { text: '' };
  let timer = {} as BreakTimerHandle;

  function Time({ clock }: { clock: TimerClock }) {
    counts.time += 1;
    shown.text = useClockValue(clock, (values) => remainingText(values.remainingMs));
    return h('span', {}, shown.text);
  }

  function Screen() {
    counts.screen += 1;
    const rotation = useRotation({ groupId, sets: [], userExercises: [], onGroupChange: () => {}, store: mem.store });
    timer = useBreakTimer({
      settings: defaultSettings,
      rotation: rotation.controller,
      store: mem.store,
      player,
      reminders: quietReminders,
      hostKind: 'desktop',
    });
    return h(Time, { clock: timer.clock });
  }

  act(() => render(h(Screen, {}), page.root));
  return { counts, shown, timer: () => timer };
}

const advance = (ms: number) =>
  act(() => {
    vi.advanceTimersByTime(ms);
  });

describe('a running countdown', () => {
  it('draws the owner only for the transition and the time text once a second', () => {
    const { counts, shown, timer } = mountCounted();
    act(() => timer().startWork());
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
    const { counts, shown, timer } = mountCounted({ [STORE_KEYS.timer]: { phase: 'working', endsAt: T0 + 2 * MIN, durationMs: 30 * MIN } });
    expect(shown.text).toBe('02:00');
    page.hidden = true;
    act(() => {
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const before = { ...counts };
    advance(60_000);
    expect(counts).toEqual(before);
    expect(shown.text).toBe('02:00');

    page.hidden = false;
    act(() => {
      document.dispatchEvent(new Event('visibilitychange'));
    });
    expect(shown.text).toBe('01:00');
    expect(counts.screen).toBe(before.screen);

    page.hidden = true;
    advance(60_000);
    expect(timer().phase).toBe('alert');
    expect(counts.screen).toBe(before.screen + 1);
  });

  it('a new step of the same phase draws the owner and shows the new countdown at once', () => {
    const { counts, shown, timer } = mountCounted(
      { [STORE_KEYS.timer]: { phase: 'exercising', endsAt: T0 + 10_000, durationMs: 40_000, step: 0 } },
      'back_day',
    );
    expect(shown.text).toBe('00:10');
    const before = counts.screen;
    act(() => timer().finishExercise());
    expect(timer().step).toBe(1);
    expect(counts.screen).toBe(before + 1);
    expect(shown.text).toBe('00:40');
  });
});
