// Arithmetic of the minutes steppers: what typing, leaving the field, the
// arrow keys and the plus and minus buttons turn a duration into.
import { EXERCISE_MINUTES, WORK_MINUTES } from '../../store/allowedValues';

export interface StepperLimits {
  min: number;
  max: number;
  /** Step of the plus and minus buttons; the arrow keys always step by 1. */
  step: number;
}

export const WORK_MINUTES_LIMITS: StepperLimits = Object.freeze({ ...WORK_MINUTES, step: 5 });
export const EXERCISE_MINUTES_LIMITS: StepperLimits = Object.freeze({ ...EXERCISE_MINUTES, step: 1 });

/** Longest text the field keeps. */
export const MAX_TYPED_DIGITS = 3;

/** Rounded to a whole number, then bound to the limits. */
export function clampMinutes(value: number, { min, max }: StepperLimits): number {
  return Math.min(max, Math.max(min, Math.round(value)));
}

/** What the field shows of typed input: its ASCII digits, at most three. */
export function typedText(raw: string): string {
  return raw.replace(/[^0-9]/g, '').slice(0, MAX_TYPED_DIGITS);
}

/**
 * The value to apply at once while typing, or null when the text is only shown:
 * an empty text, a number outside the limits, or the value already set.
 */
export function valueWhileTyping(text: string, current: number, { min, max }: StepperLimits): number | null {
  if (text === '') return null;
  const typed = Number(text);
  return typed >= min && typed <= max && typed !== current ? typed : null;
}

// An empty field or a typed 0 means "keep what is set".
function typedOrCurrent(text: string, current: number): number {
  const typed = Number(text);
  return text === '' || typed === 0 ? current : typed;
}

/** Leaving the field or pressing Enter: the value the field settles on. */
export function settledValue(text: string, current: number, limits: StepperLimits): number {
  return clampMinutes(typedOrCurrent(text, current), limits);
}

/** Arrow Up (+1) or Arrow Down (−1), from the typed number. */
export function arrowValue(text: string, current: number, direction: 1 | -1, limits: StepperLimits): number {
  return clampMinutes(typedOrCurrent(text, current) + direction, limits);
}

/** The next multiple of the step above the value: with step 5, 30 and 32 both give 35. */
export function plusValue(current: number, limits: StepperLimits): number {
  return clampMinutes(Math.floor(current / limits.step) * limits.step + limits.step, limits);
}

/** The previous multiple of the step below the value: with step 5, 30 gives 25, 32 gives 30, 3 gives 1. */
export function minusValue(current: number, limits: StepperLimits): number {
  return clampMinutes(Math.ceil(current / limits.step) * limits.step - limits.step, limits);
}

export function canIncrease(current: number, { max }: StepperLimits): boolean {
  return current < max;
}

export function canDecrease(current: number, { min }: StepperLimits): boolean {
  return current > min;
}
