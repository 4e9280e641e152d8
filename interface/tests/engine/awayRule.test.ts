import { describe, expect, it } from 'vitest';
import { AWAY_BREAK_MS, createPresence, returnAction, type ReturnAction } from '../../engine/awayRule';
import type { TimerPhase } from '../../store/records';

const MIN = 60000;

describe('coming back', () => {
  it.each<[TimerPhase, number, boolean, ReturnAction]>([
    ['working', AWAY_BREAK_MS, false, 'restartWork'],
    ['working', 90 * MIN, false, 'restartWork'],
    ['working', AWAY_BREAK_MS - 1, false, 'none'],
    ['snoozed', 6 * MIN, false, 'restartWork'],
    ['snoozed', 2 * MIN, false, 'none'],
    ['alert', 6 * MIN, true, 'restartWork'],
    ['alert', 6 * MIN, false, 'restartWork'],
    ['alert', 2 * MIN, true, 'ringHeld'],
    ['alert', 2 * MIN, false, 'none'],
    ['idle', 60 * MIN, false, 'none'],
    ['exercising', 60 * MIN, false, 'none'],
    ['back', 60 * MIN, false, 'none'],
  ])('in %s after %i ms away, alert held %s: %s', (phase, awayMs, held, action) => {
    expect(returnAction(phase, awayMs, held)).toBe(action);
  });
});

describe('presence', () => {
  function setup(phase: TimerPhase, held = false) {
    const calls: string[] = [];
    const alerts = {
      silence: () => calls.push('silence'),
      alertHeld: () => held,
      ringHeld: () => calls.push('ring'),
    };
    const presence = createPresence({ phase: () => phase, startWork: () => calls.push('work'), alerts: () => alerts });
    return { presence, calls };
  }

  it('is away from leaving to returning, silencing the cue on leaving', () => {
    const { presence, calls } = setup('working');
    expect(presence.away()).toBe(false);
    presence.left();
    expect(presence.away()).toBe(true);
    presence.returned(10 * MIN);
    expect(presence.away()).toBe(false);
    expect(calls).toEqual(['silence', 'work']);
  });

  it.each<[TimerPhase, boolean, number, string[]]>([
    ['alert', true, 10 * MIN, ['silence', 'work']],
    ['alert', true, 2 * MIN, ['silence', 'ring']],
    ['working', false, 2 * MIN, ['silence']],
  ])('in %s (held %s) back after %i ms does %j', (phase, held, awayMs, expected) => {
    const { presence, calls } = setup(phase, held);
    presence.left();
    presence.returned(awayMs);
    expect(calls).toEqual(expected);
  });

  it('rings a waiting alert when absences stop counting', () => {
    const { presence, calls } = setup('alert', true);
    presence.left();
    presence.reset();
    expect(presence.away()).toBe(false);
    expect(calls).toEqual(['silence', 'ring']);
  });
});
