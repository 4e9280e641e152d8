// The values a stored number may hold. The record check reads anything else as
// the field's default, and the controls offer exactly these, so a value the
// program could not have written never reaches the code that plays or draws it.
import type { TimerPhase } from './records';

/** Whole numbers from `min` to `max`, both included. */
export interface WholeRange {
  readonly min: number;
  readonly max: number;
}

export const WORK_MINUTES: WholeRange = Object.freeze({ min: 1, max: 240 });
export const EXERCISE_MINUTES: WholeRange = Object.freeze({ min: 1, max: 60 });

/** Plays of the alert tone in the order offered; 0 repeats until a control is pressed. */
export const SIGNAL_REPEAT_CHOICES = [1, 2, 3, 5, 0] as const;

/** The most plays a finite alert makes. */
export const MAX_SIGNAL_REPEAT = Math.max(...SIGNAL_REPEAT_CHOICES);

/** Exercises per break of an own set, in the order offered. */
export const PER_BREAK_CHOICES = [1, 2, 3, 4] as const;

/** The snooze choices, in minutes. */
export const SNOOZE_MINUTES = [1, 3, 5] as const;

const MINUTE_MS = 60000;

export function isWholeIn(value: unknown, { min, max }: WholeRange): value is number {
  return Number.isInteger(value) && (value as number) >= min && (value as number) <= max;
}

export function isSignalRepeat(value: unknown): value is number {
  return (SIGNAL_REPEAT_CHOICES as readonly unknown[]).includes(value);
}

/**
 * The lengths a countdown of each phase can have, in milliseconds; 0 to 0 for
 * the phases without one. An exercise gets the break time shared among the
 * exercises of one break, so its shortest is the shortest break over the most exercises.
 */
export const COUNTDOWN_MS: Readonly<Record<TimerPhase, WholeRange>> = Object.freeze({
  idle: { min: 0, max: 0 },
  alert: { min: 0, max: 0 },
  back: { min: 0, max: 0 },
  working: { min: WORK_MINUTES.min * MINUTE_MS, max: WORK_MINUTES.max * MINUTE_MS },
  snoozed: { min: Math.min(...SNOOZE_MINUTES) * MINUTE_MS, max: Math.max(...SNOOZE_MINUTES) * MINUTE_MS },
  exercising: {
    min: Math.round((EXERCISE_MINUTES.min * MINUTE_MS) / Math.max(...PER_BREAK_CHOICES)),
    max: EXERCISE_MINUTES.max * MINUTE_MS,
  },
});

/** The heads-up before a break, in seconds, in the order offered; 0 is none. */
export const HEADS_UP_SECONDS = [0, 30, 60, 120] as const;

export function isHeadsUpSeconds(value: unknown): value is number {
  return (HEADS_UP_SECONDS as readonly unknown[]).includes(value);
}
