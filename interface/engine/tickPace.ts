// How soon the display tick wakes again while a countdown runs and the page is shown. The
// countdown's text changes once a second, so a long countdown ticks every half second, aligned
// so that one tick falls as each second passes: every change of the text is drawn on time, and
// an end passed during a sleep is still acted on within half a second of waking. A countdown
// whose display moves a step faster than that keeps the quick tick.

/** The tick of a countdown whose display moves faster than the slow tick. */
export const QUICK_TICK_MS = 250;
/** The tick of a countdown that only its text moves faster than; a divisor of a second. */
export const SLOW_TICK_MS = 500;

/**
 * Milliseconds until the next tick, with `remainingMs` left of a countdown of `durationMs` that
 * the display draws in `steps` steps from start to end.
 */
export function nextTickDelay(remainingMs: number, durationMs: number, steps: number): number {
  if (!(durationMs / steps >= SLOW_TICK_MS)) return QUICK_TICK_MS;
  // The text rounds up to whole seconds, so it changes as the time left reaches a whole second.
  const untilAligned = remainingMs % SLOW_TICK_MS;
  return untilAligned > 0 ? untilAligned : SLOW_TICK_MS;
}
