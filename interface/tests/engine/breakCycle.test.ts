// The hooks together, as the main screen wires them: timer, rotation, cues,
// reminders and permission, over a store in memory, a fake clock, a fake
// audio output and a fake host bridge.
import { h, render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createReminders } from '../../engine/reminders';
import { CuePlayer, REFILL_MS } from '../../engine/soundCues';
import { useBreakTimer, type BreakTimerHandle } from '../../engine/useBreakTimer';
import { usePermission, type PermissionHandle } from '../../engine/usePermission';
import { useRotation, type RotationHandle } from '../../engine/useRotation';
import { loadBridge } from '../../host';
import { STORE_KEYS } from '../../store/localStore';
import { defaultSettings, type ActivityRecord, type Settings } from '../../store/records';
import { englishInterface } from './i18nSetup';
import { FakeAudioContext, installFakeBridge, memoryStore, settle, type FakeBridge } from './fakes';

const T0 = new Date(2024, 4, 6, 10).getTime();
const MIN = 60000;

let bridge: FakeBridge;
let removeBridge: () => void;
let root: HTMLElement;

beforeAll(async () => {
  englishInterface();
  await loadBridge();
});
beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(T0);
  ({ bridge, remove: removeBridge } = installFakeBridge());
  bridge.answers.set('show_notification', () => true);
  bridge.answers.set('notification_permission', () => 'granted');
  document.title = 'Zentrel';
  root = document.createElement('div');
  document.body.append(root);
});
afterEach(() => {
  act(() => render(null, root));
  root.remove();
  removeBridge();
  vi.useRealTimers();
});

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

  act(() => render(h(Screen, {}), root));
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

describe('a break, end to end', () => {
  it('announces the break, silences it on GO, logs the finished exercise and returns to work by itself', async () => {
    const cycle = mount({ autoWork: true, signalRepeat: 0 });
    act(() => cycle.handles.timer.startWork());
    cycle.advance(30 * MIN);
    await settle();
    expect(cycle.handles.timer.phase).toBe('alert');
    expect(document.title).toBe('⏰ Time to move!');
    expect(bridge.calls.find((call) => call.cmd === 'show_notification')?.args).toEqual({
      title: 'Time to move!',
      body: 'Next: Neck rolls',
    });
    const breakTones = [...cycle.audio.oscillators];
    expect(breakTones.length).toBeGreaterThan(200);

    act(() => cycle.handles.timer.go());
    await settle();
    expect(breakTones.every((tone) => tone.disconnected)).toBe(true);
    expect(document.title).toBe('Zentrel');
    expect(bridge.commands()).toContain('close_notification');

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
    expect(bridge.calls.filter((call) => call.cmd === 'show_notification').at(-1)?.args).toEqual({
      title: 'Time to move!',
      body: 'Next: Shoulder rolls',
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
    expect(bridge.commands()).toContain('show_notification');
    expect(document.title).toBe('⏰ Time to move!');
  });

  it('brings a stored alert back silent, without a reminder, but with the alert title', async () => {
    const cycle = mount({}, { [STORE_KEYS.timer]: { phase: 'alert', endsAt: null, durationMs: 0 } });
    cycle.advance(60 * MIN);
    await settle();
    expect(cycle.audio.oscillators).toEqual([]);
    expect(bridge.commands()).not.toContain('show_notification');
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
    bridge.answers.set('notification_permission', () => 'denied');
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
    expect(bridge.commands()).not.toContain('show_notification');

    bridge.answers.set('notification_permission', () => 'granted');
    await act(async () => {
      window.dispatchEvent(new Event('focus'));
      await settle();
    });
    expect(cycle.handles.permission.state).toBe('granted');

    bridge.answers.set('request_notification_permission', () => 'default');
    await act(async () => {
      await cycle.handles.permission.request();
    });
    expect(cycle.handles.permission.state).toBe('default');
  });
});
