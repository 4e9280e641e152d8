import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { headsUpDue, withdrawsHeadsUp, countdownKey, type HeadsUpDue } from '../../engine/headsUp';
import { createHeadsUp, headsUpTitle } from '../../engine/headsUpReminder';
import { loadLanguage } from '../../languagePacks/load';
import { setLanguage, translate } from '../../store/i18n';
import type { TimerPhase, TimerState } from '../../store/records';
import { englishInterface } from './i18nSetup';

const S = 1000;
const MIN = 60 * S;
const T0 = Date.UTC(2025, 0, 6, 9, 0, 0);

const countdown = (phase: TimerPhase, lengthMs: number, startedAt = T0): TimerState => ({
  phase,
  endsAt: startedAt + lengthMs,
  durationMs: lengthMs,
});

describe('when the heads-up is due', () => {
  // Asked at the start of the countdown, at the warning itself, and just after it.
  it.each<[TimerPhase, number, number, number, HeadsUpDue]>([
    ['working', 30 * MIN, 60, 0, { kind: 'wait', delayMs: 29 * MIN }],
    ['working', 30 * MIN, 30, 0, { kind: 'wait', delayMs: 29.5 * MIN }],
    ['working', 30 * MIN, 120, 0, { kind: 'wait', delayMs: 28 * MIN }],
    ['working', 30 * MIN, 0, 0, { kind: 'none' }],
    ['working', 2 * MIN, 60, 0, { kind: 'wait', delayMs: MIN }],
    ['working', 1 * MIN, 30, 0, { kind: 'wait', delayMs: 30 * S }],
    ['working', 1 * MIN, 60, 0, { kind: 'none' }],
    ['working', 3 * MIN, 120, 0, { kind: 'none' }],
    ['working', 4 * MIN, 120, 0, { kind: 'wait', delayMs: 2 * MIN }],
    ['snoozed', 5 * MIN, 60, 0, { kind: 'wait', delayMs: 4 * MIN }],
    ['snoozed', 3 * MIN, 60, 0, { kind: 'wait', delayMs: 2 * MIN }],
    ['snoozed', 1 * MIN, 60, 0, { kind: 'none' }],
    ['snoozed', 1 * MIN, 30, 0, { kind: 'wait', delayMs: 30 * S }],
    ['working', 30 * MIN, 60, 29 * MIN, { kind: 'now' }],
    ['working', 30 * MIN, 60, 29 * MIN + 2 * S, { kind: 'now' }],
    ['working', 30 * MIN, 60, 29 * MIN + 3 * S, { kind: 'none' }],
    ['exercising', 2 * MIN, 30, 0, { kind: 'none' }],
  ])('%s for %i ms warned %i s ahead, asked %i ms in: %j', (phase, length, seconds, elapsed, due) => {
    expect(headsUpDue(countdown(phase, length), seconds, T0 + elapsed)).toEqual(due);
  });

  it.each<[TimerState, boolean]>([
    [{ phase: 'alert', endsAt: null, durationMs: 0 }, false],
    [countdown('working', 30 * MIN), false],
    [{ phase: 'idle', endsAt: null, durationMs: 0 }, true],
    [countdown('exercising', MIN, T0 + 30 * MIN), true],
    [countdown('snoozed', 5 * MIN, T0 + 29 * MIN), true],
    [countdown('working', 30 * MIN, T0 + 29 * MIN), true],
  ])('a heads-up of the first work period is withdrawn by %j: %s', (next, withdrawn) => {
    expect(withdrawsHeadsUp(next, countdownKey(countdown('working', 30 * MIN)) ?? '')).toBe(withdrawn);
  });
});

describe('the heads-up reminder', () => {
  beforeAll(() => loadLanguage('ru'));
  beforeEach(() => {
    englishInterface();
    vi.useFakeTimers({ now: T0 });
  });
  afterEach(() => {
    vi.useRealTimers();
    setLanguage('en');
  });

  function setup(record: TimerState, seconds = 60) {
    const events: string[] = [];
    const state = { record, seconds, quiet: false, held: false };
    const headsUp = createHeadsUp({
      reminders: {
        showReminder: (title, body, requireInteraction, buttons) =>
          events.push(`show ${title} | ${body} | ${requireInteraction} | ${buttons?.map((b) => `${b.id}:${b.label}`).join(', ')}`),
        closeReminder: () => events.push('close'),
      },
      current: () => state.record,
      settings: () => ({ headsUpSeconds: state.seconds }),
      quiet: () => state.quiet,
      breakHeld: () => state.held,
      nextExercise: () => ({ name: 'Neck rolls' }),
    });
    headsUp.check();
    return { headsUp, events, state };
  }

  it('comes once at the warning time, with no cue and both buttons, and lets the break replace it', () => {
    const { headsUp, events, state } = setup(countdown('working', 30 * MIN));
    vi.advanceTimersByTime(29 * MIN - 1);
    expect(events).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(events).toEqual(['show Break in 1 minute | Next: Neck rolls | false | snooze:Snooze 5 min, go:Start now']);
    expect(headsUp.posted()).toBe(true);
    headsUp.check();
    state.record = { phase: 'alert', endsAt: null, durationMs: 0 };
    headsUp.check();
    expect(events).toHaveLength(1);
    expect(headsUp.posted()).toBe(false);
  });

  it('is withdrawn when the break that comes waits', () => {
    const { headsUp, events, state } = setup(countdown('working', 30 * MIN));
    vi.advanceTimersByTime(29 * MIN);
    state.record = { phase: 'alert', endsAt: null, durationMs: 0 };
    state.held = true;
    headsUp.check();
    expect(events.slice(1)).toEqual(['close']);
  });

  it.each<[string, TimerState]>([
    ['stopping', { phase: 'idle', endsAt: null, durationMs: 0 }],
    ['starting the break', countdown('exercising', MIN, T0 + 29.5 * MIN)],
    ['snoozing from it', countdown('snoozed', 5 * MIN, T0 + 29.5 * MIN)],
  ])('is withdrawn by %s', (_, next) => {
    const { headsUp, events, state } = setup(countdown('working', 30 * MIN));
    vi.advanceTimersByTime(29 * MIN);
    state.record = next;
    headsUp.check();
    expect(events.slice(1)).toEqual(['close']);
  });

  it('warns a snooze of its own, posts nothing while quiet, and follows a changed setting', () => {
    const { headsUp, events, state } = setup(countdown('snoozed', 5 * MIN), 30);
    state.seconds = 120;
    headsUp.check();
    state.quiet = true;
    vi.advanceTimersByTime(3 * MIN);
    expect(events).toEqual([]);
    state.quiet = false;
    state.record = countdown('snoozed', 3 * MIN, T0 + 3 * MIN);
    state.seconds = 30;
    headsUp.check();
    vi.advanceTimersByTime(2.5 * MIN);
    expect(events).toEqual(['show Break in 30 seconds | Next: Neck rolls | false | snooze:Snooze 5 min, go:Start now']);
  });

  it.each<[string, number, string]>([
    ['en', 30, 'Break in 30 seconds'],
    ['en', 60, 'Break in 1 minute'],
    ['en', 120, 'Break in 2 minutes'],
    ['ru', 30, 'Перерыв через 30 секунд'],
    ['ru', 60, 'Перерыв через 1 минуту'],
    ['ru', 120, 'Перерыв через 2 минуты'],
  ])('in %s, %i s ahead reads "%s"', (language, seconds, title) => {
    setLanguage(language);
    expect(headsUpTitle(seconds, translate)).toBe(title);
  });
});
