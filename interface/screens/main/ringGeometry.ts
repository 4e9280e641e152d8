// The progress ring's drawing: a 320-unit square with the track and the arc.
import type { TimerPhase } from '../../store/records';

export const RING_SIZE = 320;
export const RING_CENTRE = 160;
export const RING_RADIUS = 151;
export const RING_STROKE = 18;
export const RING_CIRCUMFERENCE = 2 * Math.PI * RING_RADIUS;

/** Phases whose arc shows a countdown; the others draw a full circle. */
export function isCountingPhase(phase: TimerPhase): boolean {
  return phase === 'working' || phase === 'snoozed' || phase === 'exercising';
}

/**
 * The arc's dash offset: the elapsed part of the countdown is pushed out of the
 * dash, so what is left to go stays visible and shrinks.
 */
export function arcOffset(phase: TimerPhase, progress: number): number {
  return isCountingPhase(phase) ? RING_CIRCUMFERENCE * progress : 0;
}
