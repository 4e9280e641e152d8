// The progress ring's drawing: a 320-unit square with the track and the arc.
import type { TimerPhase } from '../../store/records';
import { shownSeconds } from './remainingText';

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
 * The elapsed fraction the ring shows, counted in the text's whole seconds: the arc moves only
 * as the text changes, so both are drawn in one frame, at most once a second.
 */
export function shownProgress(remainingMs: number, durationMs: number): number {
  if (!(durationMs > 0)) return 0;
  // A wall clock set back could leave more than the full length; that still reads as the start.
  return Math.min(1, Math.max(0, 1 - (shownSeconds(remainingMs) * 1000) / durationMs));
}

/**
 * The arc's dash offset: the elapsed part of the countdown is pushed out of the
 * dash, so what is left to go stays visible and shrinks.
 */
export function arcOffset(phase: TimerPhase, progress: number): number {
  return isCountingPhase(phase) ? RING_CIRCUMFERENCE * progress : 0;
}

/**
 * The counting arc is drawn as this many pieces, each its own shape: a step of the arc's end
 * repaints the box of the one piece it lies in, not the whole ring, which in software drawing
 * costs about as much as everything else on the page together.
 */
export const ARC_PIECES = 12;
export const PIECE_LENGTH = RING_CIRCUMFERENCE / ARC_PIECES;

/** The point `length` units along the circle from its start, before the ring's −90° turn. */
function pointAt(length: number): string {
  const angle = length / RING_RADIUS;
  return `${RING_CENTRE + RING_RADIUS * Math.cos(angle)} ${RING_CENTRE + RING_RADIUS * Math.sin(angle)}`;
}

/** Piece `index` as a path along the circle, in the circle's own direction. */
export function piecePath(index: number): string {
  const from = index * PIECE_LENGTH;
  return `M ${pointAt(from)} A ${RING_RADIUS} ${RING_RADIUS} 0 0 1 ${pointAt(from + PIECE_LENGTH)}`;
}

/**
 * How much of each piece shows while `shown` units of the arc are left: whole pieces, then
 * the piece the end lies in, then nothing. Round caps join the pieces without a seam.
 */
export function pieceLengths(shown: number): number[] {
  return Array.from({ length: ARC_PIECES }, (_, index) => {
    const left = shown - index * PIECE_LENGTH;
    // Rounding must not leave a whole piece a hair short, or an empty one a hair long.
    if (left >= PIECE_LENGTH - 1e-6) return PIECE_LENGTH;
    return left <= 1e-6 ? 0 : left;
  });
}
