// How soon the display tick wakes again while a countdown runs and the page is shown. A display
// that changes only as the text's whole seconds pass ticks once a second, aligned so that the
// tick falls as each second passes: every change is drawn on time, and every tick has one to
// draw. An end passed during a sleep is acted on at the host's wake event, and within a second
// of waking without one. A display that moves in smaller steps keeps the quick tick.

/** The tick of a display that moves more often than the slow tick. */
export const QUICK_TICK_MS = 250;
/** The tick of a display that changes at most once a second. */
export const SLOW_TICK_MS = 1000;

/**
 * Milliseconds until the next tick, with `remainingMs` left of a countdown whose display changes
 * at most once every `displayStepMs`.
 */
export function nextTickDelay(remainingMs: number, displayStepMs: number): number {
  if (!(displayStepMs >= SLOW_TICK_MS)) return QUICK_TICK_MS;
  // The text rounds up to whole seconds, so it changes as the time left reaches a whole second.
  const untilAligned = remainingMs % SLOW_TICK_MS;
  return untilAligned > 0 ? untilAligned : SLOW_TICK_MS;
}
