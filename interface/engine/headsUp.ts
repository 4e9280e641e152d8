// When the short warning before a break is due: a set time before a work or
// snooze countdown ends, never for a countdown too short to warn in, and not
// at all once the moment has passed (after a sleep the text would be wrong).
import type { TimerState } from '../store/records';

/** A countdown shorter than this many warnings gets none. */
export const HEADS_UP_MIN_PERIODS = 2;

/** How late the warning may still come; later than this it would misstate the time left. */
export const HEADS_UP_LATE_MS = 2000;

/** What the heads-up of a record does at an instant: nothing ever, wait `delayMs`, or show now. */
export type HeadsUpDue = { kind: 'none' } | { kind: 'wait'; delayMs: number } | { kind: 'now' };

/** The instant the warning of `record` is due, or null when it gets none. */
export function headsUpAt(record: Pick<TimerState, 'phase' | 'endsAt' | 'durationMs'>, seconds: number): number | null {
  const warningMs = seconds * 1000;
  if (record.phase !== 'working' && record.phase !== 'snoozed') return null;
  if (record.endsAt === null || warningMs <= 0) return null;
  if (record.durationMs < HEADS_UP_MIN_PERIODS * warningMs) return null;
  return record.endsAt - warningMs;
}

export function headsUpDue(record: Pick<TimerState, 'phase' | 'endsAt' | 'durationMs'>, seconds: number, now: number): HeadsUpDue {
  const at = headsUpAt(record, seconds);
  if (at === null) return { kind: 'none' };
  if (now < at) return { kind: 'wait', delayMs: at - now };
  return now - at <= HEADS_UP_LATE_MS ? { kind: 'now' } : { kind: 'none' };
}

/** The countdown a warning belongs to: a new one (another end or phase) needs its own. */
export const countdownKey = (record: Pick<TimerState, 'phase' | 'endsAt'>): string | null =>
  record.endsAt === null ? null : `${record.phase}:${record.endsAt}`;

/**
 * Whether a posted warning must be withdrawn when the record becomes `next`: the
 * person stopped, started the break, or a new countdown began. The break itself
 * (`alert`) replaces it with the break reminder.
 */
export function withdrawsHeadsUp(next: Pick<TimerState, 'phase' | 'endsAt'>, warnedFor: string): boolean {
  if (next.phase === 'alert') return false;
  return countdownKey(next) !== warnedFor;
}
