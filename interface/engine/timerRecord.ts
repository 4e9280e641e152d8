// The break timer's rules as pure functions over the stored record: which
// record each operation and each countdown end leads to, and the values shown
// from a record at a given instant.
import { idleTimerState, isTimerPhase, type Settings, type TimerState } from '../store/records';

/** What the machine reads at the moment of a transition. */
export interface TimerInputs {
  workMs: number;
  /** The length of one exercise: the break shared out among its exercises. */
  exerciseMs: number;
  /** Exercises in one break (the effective count of the current group). */
  perBreak: number;
  autoWork: boolean;
}

export function timerInputs(settings: Pick<Settings, 'workMinutes' | 'exerciseMinutes' | 'autoWork'>, perBreak: number): TimerInputs {
  const count = Math.max(1, perBreak);
  return {
    workMs: settings.workMinutes * 60000,
    exerciseMs: Math.round((settings.exerciseMinutes * 60000) / count),
    perBreak: count,
    autoWork: settings.autoWork,
  };
}

export const idleRecord = (): TimerState => ({ ...idleTimerState });

/**
 * The record with its end no further ahead than its own length. A clock that ran
 * ahead and was put right, or a damaged record, would otherwise show more than
 * the whole period and put the end off; the countdown then restarts in full.
 */
export function boundedRecord(record: TimerState, now: number): TimerState {
  if (record.endsAt === null || record.endsAt - now <= record.durationMs) return record;
  return { ...record, endsAt: now + record.durationMs };
}

/** The record the machine starts from: the stored one when its phase is known, else idle. */
export function restoredRecord(stored: TimerState | null, now: number): TimerState {
  return stored && isTimerPhase(stored.phase) ? boundedRecord(stored, now) : idleRecord();
}

const countdown = (phase: TimerState['phase'], now: number, ms: number): TimerState => ({
  phase,
  endsAt: now + ms,
  durationMs: ms,
});

export const workingRecord = (now: number, inputs: TimerInputs): TimerState => countdown('working', now, inputs.workMs);

export const snoozedRecord = (now: number, ms: number): TimerState => countdown('snoozed', now, ms);

export const exercisingRecord = (now: number, inputs: TimerInputs, step: number): TimerState => ({
  ...countdown('exercising', now, inputs.exerciseMs),
  step,
});

export const alertRecord = (): TimerState => ({ phase: 'alert', endsAt: null, durationMs: 0 });

export const backRecord = (): TimerState => ({ phase: 'back', endsAt: null, durationMs: 0 });

export const stepOf = (record: TimerState): number => record.step ?? 0;

/** Ending exercise `step`: whether it was the last of the break, and the record that follows. */
export function exerciseEnd(step: number, now: number, inputs: TimerInputs): { last: boolean; next: TimerState } {
  const last = step + 1 >= inputs.perBreak;
  if (!last) return { last, next: exercisingRecord(now, inputs, step + 1) };
  return { last, next: inputs.autoWork ? workingRecord(now, inputs) : backRecord() };
}

/** What a countdown's end does to the record. */
export type CountdownEnd =
  | { kind: 'break'; next: TimerState }
  | { kind: 'exercise'; last: boolean; next: TimerState }
  | { kind: 'none' };

export function countdownEnd(record: TimerState, now: number, inputs: TimerInputs): CountdownEnd {
  switch (record.phase) {
    case 'working':
    case 'snoozed':
      return { kind: 'break', next: alertRecord() };
    case 'exercising':
      return { kind: 'exercise', ...exerciseEnd(stepOf(record), now, inputs) };
    default:
      return { kind: 'none' };
  }
}

export function remainingMs(record: TimerState, now: number): number {
  return record.endsAt === null ? 0 : Math.max(0, record.endsAt - now);
}
