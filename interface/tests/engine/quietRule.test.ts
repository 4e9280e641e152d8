import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createBreakResponses } from '../../engine/breakResponses';
import { createQuietHold } from '../../engine/quietHold';
import { breakWaits, QUIET_CAP_MS, quietRelease, type QuietRelease, type QuietState } from '../../engine/quietRule';
import type { TimerPhase } from '../../store/records';
import { englishInterface } from './i18nSetup';

const MIN = 60000;
const T0 = Date.UTC(2025, 0, 6, 9, 0, 0);
const FULLSCREEN: QuietState = { quiet: true, reason: 'fullscreen' };
const DND: QuietState = { quiet: true, reason: 'dnd' };
const NONE: QuietState = { quiet: false, reason: null };

describe('the quiet rule', () => {
  it.each<[QuietState, boolean, boolean]>([
    [FULLSCREEN, true, true],
    [DND, true, true],
    [NONE, true, false],
    [FULLSCREEN, false, false],
    [DND, false, false],
  ])('with %j and the setting %s a break waits: %s', (state, setting, waits) => {
    expect(breakWaits(state, setting)).toBe(waits);
  });

  it.each<[number, boolean, QuietRelease]>([
    [0, true, { kind: 'wait', delayMs: QUIET_CAP_MS }],
    [10 * MIN, true, { kind: 'wait', delayMs: 20 * MIN }],
    [30 * MIN - 1, true, { kind: 'wait', delayMs: 1 }],
    [30 * MIN, true, { kind: 'remind' }],
    [90 * MIN, true, { kind: 'remind' }],
    [10 * MIN, false, { kind: 'ring' }],
    [45 * MIN, false, { kind: 'ring' }],
    [-5 * MIN, true, { kind: 'wait', delayMs: QUIET_CAP_MS }],
  ])('after waiting %i ms, still quiet %s: %j', (waited, stillQuiet, release) => {
    expect(quietRelease(T0, T0 + waited, stillQuiet)).toEqual(release);
  });
});

describe('a break that comes while quiet', () => {
  beforeEach(() => {
    englishInterface();
    vi.useFakeTimers({ now: T0 });
  });
  afterEach(() => vi.useRealTimers());

  function setup(initial: QuietState, waitWhileQuiet = true) {
    const events: string[] = [];
    const state = { phase: 'working' as TimerPhase, waitWhileQuiet, away: false };
    const hold = createQuietHold({
      phase: () => state.phase,
      alerts: () => responses,
      settings: () => ({ waitWhileQuiet: state.waitWhileQuiet }),
    });
    const responses = createBreakResponses({
      player: { play: (name) => events.push(`play ${name}`), stop: () => events.push('stop') },
      reminders: { showReminder: (title) => events.push(`show ${title}`), closeReminder: () => events.push('close') },
      hostKind: 'desktop',
      settings: () => ({ signalRepeat: 1, autoWork: false }),
      currentExercise: () => ({ name: 'Neck rolls' }),
      exerciseDone: () => {},
      doc: null,
      away: () => state.away,
      quiet: hold.waits,
    });
    hold.report(initial);
    const breakComes = () => {
      responses.onBreak();
      state.phase = 'alert';
      responses.watchPhase('alert');
      hold.check();
    };
    return { hold, responses, events, state, breakComes };
  }

  it.each<[string, QuietState]>([
    ['full screen', FULLSCREEN],
    ['do not disturb', DND],
  ])('waits silently through %s and rings within its end', (_, quiet) => {
    const { hold, events, breakComes } = setup(quiet);
    breakComes();
    expect(events).toEqual([]);
    expect(hold.waitingFor()).toBe(quiet.reason);
    vi.advanceTimersByTime(12 * MIN);
    hold.report(NONE);
    expect(events).toEqual(['play break', 'show Time to move!']);
    expect(hold.waitingFor()).toBeNull();
  });

  it('posts the reminder alone, with no cue, after 30 minutes of quiet', () => {
    const { hold, events, breakComes } = setup(FULLSCREEN);
    breakComes();
    hold.report(DND);
    vi.advanceTimersByTime(QUIET_CAP_MS - 1);
    expect(events).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(events).toEqual(['show Time to move!']);
    hold.report(NONE);
    expect(events).toHaveLength(1);
  });

  it('rings at once with the setting off, or when it is turned off while the break waits', () => {
    const off = setup(FULLSCREEN, false);
    off.breakComes();
    expect(off.events).toEqual(['play break', 'show Time to move!']);

    const on = setup(FULLSCREEN);
    on.breakComes();
    on.state.waitWhileQuiet = false;
    on.hold.check();
    expect(on.events).toEqual(['play break', 'show Time to move!']);
  });

  it('stays silent when the quiet ends while the person is still away, and rings on their return', () => {
    const { hold, responses, events, state, breakComes } = setup(FULLSCREEN);
    state.away = true;
    breakComes();
    hold.report(NONE);
    expect(events).toEqual([]);
    state.away = false;
    responses.ringHeld();
    expect(events).toEqual(['play break', 'show Time to move!']);
  });

  it('holds a returning person’s alert while quiet began in their absence', () => {
    const { hold, responses, events, state, breakComes } = setup(NONE);
    state.away = true;
    breakComes();
    hold.report(FULLSCREEN);
    state.away = false;
    responses.ringHeld();
    expect(events).toEqual([]);
    hold.report(NONE);
    expect(events).toEqual(['play break', 'show Time to move!']);
  });
});
