// The break cycle with the desktop companion, as the main screen wires them,
// driven through the host's tray and session channels over a fake bridge.
import { h, render } from 'preact';
import { act } from 'preact/test-utils';
import { describe, expect, it, vi } from 'vitest';
import { createReminders } from '../../engine/reminders';
import { CuePlayer } from '../../engine/soundCues';
import { useBreakTimer, type BreakTimerHandle } from '../../engine/useBreakTimer';
import { useCompanion } from '../../engine/useCompanion';
import { useRotation } from '../../engine/useRotation';
import { defaultSettings, type Settings } from '../../store/records';
import { FakeAudioContext, memoryStore, settle } from './fakes';
import { screenFixture } from './screenFixture';

const T0 = new Date(2024, 4, 6, 10).getTime();
const MIN = 60000;

const page = screenFixture(T0);

async function mount(settingsPatch: Partial<Settings> = {}) {
  const mem = memoryStore();
  const audio = new FakeAudioContext();
  const player = new CuePlayer({ unlockOnPlay: true, createOutput: () => audio });
  const reminders = createReminders({ hostKind: 'desktop', osName: 'linux' });
  const settings: Settings = { ...defaultSettings, ...settingsPatch };
  const handles = {} as { timer: BreakTimerHandle };

  function Screen() {
    const rotation = useRotation({ groupId: settings.group, sets: [], userExercises: [], onGroupChange: () => {}, store: mem.store });
    const timer = useBreakTimer({ settings, rotation: rotation.controller, store: mem.store, player, reminders, hostKind: 'desktop' });
    useCompanion({ cycle: timer, settings, perBreak: rotation.perBreak, start: timer.startWork, hostKind: 'desktop' });
    handles.timer = timer;
    return null;
  }

  act(() => render(h(Screen, {}), page.root));
  await act(settle);
  const channelOf = (cmd: string) => String(page.bridge.calls.find((call) => call.cmd === cmd)?.args?.channel).split(':').at(-1)!;
  const send = async (cmd: 'plugin:tray|listen' | 'plugin:session|listen', message: unknown) => {
    act(() => page.bridge.deliver(channelOf(cmd), message));
    await act(settle);
  };
  return {
    handles,
    audio,
    tray: (command: string) => send('plugin:tray|listen', { command }),
    session: (event: object) => send('plugin:session|listen', event),
    advance: async (ms: number) => {
      act(() => {
        vi.advanceTimersByTime(ms);
      });
      await act(settle);
    },
    sent: (cmd: string) => page.bridge.calls.filter((call) => call.cmd === cmd).map((call) => call.args),
    breakReminders: () =>
      page.bridge.calls.filter((call) => call.cmd === 'show_notification' && call.args?.title === 'Time to move!').map((call) => call.args),
  };
}

describe('the companion with the break cycle', () => {
  it('sets up the host at start and follows the tray menu’s commands', async () => {
    const cycle = await mount();
    expect(cycle.sent('plugin:session|configure')).toEqual([{ watchAway: true }]);
    expect(cycle.sent('plugin:tray|configure')).toEqual([
      { keepRunning: true, hiddenNotice: { title: 'Zentrel keeps running', body: expect.any(String) } },
    ]);
    expect(cycle.sent('plugin:tray|set_menu').map((menu) => menu?.status)).toEqual(['Not running']);

    await cycle.tray('start');
    expect(cycle.handles.timer.phase).toBe('working');
    expect(cycle.sent('plugin:tray|set_menu').at(-1)).toMatchObject({ status: 'Break in 30 min', phase: 'working' });
    await cycle.tray('break_now');
    expect(cycle.handles.timer.phase).toBe('exercising');
    await cycle.tray('stop');
    expect(cycle.handles.timer.phase).toBe('exercising');
  });

  it('starts the break from the reminder’s Start break, and snoozes five minutes from its Snooze', async () => {
    const cycle = await mount();
    await cycle.tray('start');
    await cycle.advance(30 * MIN);
    expect(cycle.breakReminders().at(-1)?.actions).toEqual([
      { id: 'go', label: 'Start break' },
      { id: 'snooze', label: 'Snooze 5 min' },
    ]);
    await cycle.session({ kind: 'reminder', action: 'default' });
    expect(cycle.handles.timer.phase).toBe('alert');
    await cycle.session({ kind: 'reminder', action: 'snooze' });
    expect(cycle.handles.timer).toMatchObject({ phase: 'snoozed', durationMs: 5 * MIN });
    await cycle.advance(5 * MIN);
    await cycle.session({ kind: 'reminder', action: 'go' });
    expect(cycle.handles.timer.phase).toBe('exercising');
  });

  it('acts on a break that came due in a sleep when the host reports the wake, with the window hidden', async () => {
    const cycle = await mount();
    await cycle.tray('start');
    page.hidden = true;
    document.dispatchEvent(new Event('visibilitychange'));
    vi.setSystemTime(T0 + 40 * MIN);
    await cycle.session({ kind: 'wake' });
    expect(cycle.handles.timer.phase).toBe('alert');
    expect(cycle.sent('plugin:tray|set_menu').at(-1)).toMatchObject({ status: 'Time to move!', phase: 'alert', items: { snooze: true } });
  });

  it('holds a break that comes while away, silent, and starts work afresh on a return after five minutes', async () => {
    const cycle = await mount();
    await cycle.tray('start');
    await cycle.advance(20 * MIN);
    await cycle.session({ kind: 'away', away: true });
    await cycle.advance(10 * MIN);
    expect(cycle.handles.timer.phase).toBe('alert');
    expect(cycle.audio.oscillators).toHaveLength(0);
    expect(cycle.breakReminders()).toEqual([]);

    await cycle.advance(5 * MIN);
    const closed = cycle.sent('close_notification').length;
    await cycle.session({ kind: 'away', away: false, awayMs: 20 * MIN });
    expect(cycle.handles.timer).toMatchObject({ phase: 'working', endsAt: Date.now() + 30 * MIN });
    expect(document.title).toBe('Zentrel');
    expect(cycle.sent('close_notification')).toHaveLength(closed + 1);
    expect(cycle.audio.oscillators).toHaveLength(0);
  });

  it('stops a ringing alert on going away and rings it again on a short return', async () => {
    const cycle = await mount({ signalRepeat: 0 });
    await cycle.tray('start');
    await cycle.advance(30 * MIN);
    const ringing = [...cycle.audio.oscillators];
    expect(ringing.length).toBeGreaterThan(0);
    await cycle.session({ kind: 'away', away: true });
    expect(ringing.every((tone) => tone.disconnected)).toBe(true);
    await cycle.session({ kind: 'away', away: false, awayMs: 2 * MIN });
    expect(cycle.handles.timer.phase).toBe('alert');
    expect(cycle.audio.oscillators.length).toBeGreaterThan(ringing.length);
    expect(cycle.breakReminders()).toHaveLength(1);
  });

  it('leaves everything as it was with away time not counting', async () => {
    const cycle = await mount({ awayCountsAsBreak: false });
    expect(cycle.sent('plugin:session|configure')).toEqual([{ watchAway: false }]);
    await cycle.tray('start');
    await cycle.advance(20 * MIN);
    await cycle.session({ kind: 'away', away: true });
    await cycle.advance(10 * MIN);
    expect(cycle.breakReminders()).toHaveLength(1);
    await cycle.session({ kind: 'away', away: false, awayMs: 20 * MIN });
    expect(cycle.handles.timer.phase).toBe('alert');
  });
});
