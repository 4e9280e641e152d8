// The end timer counts on the monotonic clock, the countdown's end is a wall
// clock instant. The two move apart when the machine sleeps (the monotonic
// clock stands still) or the wall clock is set; the timer must then be armed
// anew from the end instant.

/** Readings of both clocks taken together. */
export interface ClockMark {
  wall: number;
  mono: number;
}

/** How far apart the clocks may move before the end timer is armed anew; well above timer jitter. */
export const DRIFT_TOLERANCE_MS = 1000;

export const monotonicNow = (): number => performance.now();

/** Wall time elapsed since `mark` minus monotonic time elapsed: positive after a sleep. */
export function clockDrift(mark: ClockMark, now: ClockMark): number {
  return now.wall - mark.wall - (now.mono - mark.mono);
}

export function hasDrifted(mark: ClockMark, now: ClockMark, tolerance = DRIFT_TOLERANCE_MS): boolean {
  return Math.abs(clockDrift(mark, now)) > tolerance;
}
