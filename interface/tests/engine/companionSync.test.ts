import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createCompanionSync } from '../../engine/companionSync';
import type { TrayCommand, TrayMenu } from '../../host/companion';
import type { TimerPhase, TimerState } from '../../store/records';
import { englishInterface } from './i18nSetup';

const MIN = 60000;
const T0 = Date.UTC(2025, 0, 6, 9, 0, 0);

function setup(record: TimerState, { awayCountsAsBreak = true, headsUpPosted = false } = {}) {
  const calls: string[] = [];
  const menus: TrayMenu[] = [];
  const state = { record };
  const sync = createCompanionSync({
    sendMenu: (menu) => menus.push(menu),
    timer: {
      current: () => state.record,
      recheck: () => calls.push('recheck'),
      go: () => calls.push('go'),
      snooze: (ms) => calls.push(`snooze ${ms / MIN}`),
      stop: () => calls.push('stop'),
    },
    start: () => calls.push('start'),
    perBreak: () => 3,
    presence: {
      away: () => false,
      left: () => calls.push('left'),
      returned: (ms) => calls.push(`returned ${ms / MIN}`),
      reset: () => calls.push('reset'),
    },
    settings: () => ({ awayCountsAsBreak }),
    headsUpPosted: () => headsUpPosted,
  });
  return { sync, calls, menus, state };
}

const counting = (phase: 'working' | 'snoozed', minutes: number): TimerState => ({
  phase,
  endsAt: Date.now() + minutes * MIN,
  durationMs: minutes * MIN,
});
const still = (phase: TimerPhase): TimerState => ({ phase, endsAt: null, durationMs: 0 });

beforeEach(() => {
  englishInterface();
  vi.useFakeTimers({ now: T0 });
});
afterEach(() => vi.useRealTimers());

describe('menu commands', () => {
  // What each command does in each phase; the menu shows only those that act.
  it.each<[TimerState | (() => TimerState), TrayCommand[], string[]]>([
    [still('idle'), ['start', 'stop', 'break_now', 'snooze'], ['start']],
    [() => counting('working', 30), ['start', 'stop', 'break_now', 'snooze'], ['stop', 'go']],
    [() => counting('snoozed', 5), ['start', 'stop', 'break_now', 'snooze'], ['stop', 'go']],
    [still('alert'), ['start', 'stop', 'break_now', 'snooze'], ['stop', 'snooze 5']],
    [still('back'), ['start', 'stop', 'break_now', 'snooze'], []],
  ])('in %j, %j do %j', (record, commands, expected) => {
    const { sync, calls } = setup(typeof record === 'function' ? record() : record);
    for (const command of commands) sync.onTrayCommand(command);
    expect(calls).toEqual(expected);
  });
});

describe('session events', () => {
  it.each<[TimerPhase, boolean, object, string[]]>([
    ['working', true, { kind: 'wake' }, ['recheck']],
    ['working', true, { kind: 'away', away: true }, ['left']],
    ['working', true, { kind: 'away', away: false, awayMs: 6 * MIN }, ['returned 6']],
    ['working', false, { kind: 'away', away: true }, []],
    ['working', false, { kind: 'away', away: false, awayMs: 6 * MIN }, []],
    ['alert', true, { kind: 'reminder', action: 'go' }, ['go']],
    ['alert', true, { kind: 'reminder', action: 'snooze' }, ['snooze 5']],
    ['alert', true, { kind: 'reminder', action: 'default' }, []],
    ['exercising', true, { kind: 'reminder', action: 'go' }, []],
    ['working', true, { kind: 'reminder', action: 'snooze' }, []],
  ])('in %s with away counting %s, %j does %j', (phase, awayCountsAsBreak, event, expected) => {
    const { sync, calls } = setup(still(phase), { awayCountsAsBreak });
    sync.onSessionEvent(event as Parameters<typeof sync.onSessionEvent>[0]);
    expect(calls).toEqual(expected);
  });

  it.each<['working' | 'snoozed', boolean, 'go' | 'snooze' | 'default', string[]]>([
    ['working', true, 'snooze', ['snooze 5']],
    ['working', true, 'go', ['go']],
    ['snoozed', true, 'go', ['go']],
    ['working', true, 'default', []],
    ['working', false, 'go', []],
  ])('in %s with the heads-up posted %s, its %s does %j', (phase, headsUpPosted, action, expected) => {
    const { sync, calls } = setup(counting(phase, 1), { headsUpPosted });
    sync.onSessionEvent({ kind: 'reminder', action });
    expect(calls).toEqual(expected);
  });
});

describe('the menu sent', () => {
  it('goes at once on a phase or exercise change, then only when the minute shown changes', () => {
    const { sync, menus, state } = setup(counting('working', 24));
    sync.timerChanged();
    sync.timerChanged();
    expect(menus.map((menu) => menu.status)).toEqual(['Break in 24 min']);
    expect(menus[0]).toMatchObject({ phase: 'working', items: { start: false, stop: true, breakNow: true, snooze: false } });

    vi.advanceTimersByTime(MIN - 100);
    expect(menus).toHaveLength(1);
    vi.advanceTimersByTime(200);
    expect(menus.map((menu) => menu.status)).toEqual(['Break in 24 min', 'Break in 23 min']);

    state.record = { phase: 'exercising', endsAt: Date.now() + MIN, durationMs: MIN, step: 0 };
    sync.timerChanged();
    state.record = { ...state.record, step: 1 };
    sync.timerChanged();
    state.record = still('alert');
    sync.timerChanged();
    expect(menus.slice(2).map((menu) => [menu.status, menu.phase])).toEqual([
      ['Exercise 1 of 3', 'exercising'],
      ['Exercise 2 of 3', 'exercising'],
      ['Time to move!', 'alert'],
    ]);
    vi.advanceTimersByTime(10 * MIN);
    expect(menus).toHaveLength(5);
  });

  it('holds a change within the same phase back to once a minute', () => {
    const { sync, menus, state } = setup(counting('snoozed', 5));
    sync.timerChanged();
    vi.advanceTimersByTime(10 * 1000);
    // Snoozed anew for a shorter time: the phase stays, the text changes.
    state.record = counting('snoozed', 1);
    sync.timerChanged();
    sync.refreshMenu();
    expect(menus).toHaveLength(1);
    vi.advanceTimersByTime(50 * 1000);
    expect(menus.map((menu) => menu.status)).toEqual(['Snoozed — break in 5 min', 'Snoozed — break in 1 min']);
  });
});
