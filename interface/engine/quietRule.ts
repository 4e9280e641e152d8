// Whether a break that comes now waits, and when a waiting break is announced:
// while another program fills the screen or the desktop is in do-not-disturb
// the break waits silently, and is announced when that ends, or after a cap
// with its reminder only, so someone who never leaves full screen still sees it.

/** Why the desktop asks for quiet; null when it does not. */
export type QuietReason = 'fullscreen' | 'dnd';

export interface QuietState {
  quiet: boolean;
  reason: QuietReason | null;
}

export const NOT_QUIET: Readonly<QuietState> = Object.freeze({ quiet: false, reason: null });

/** The longest a break waits for the quiet to end. */
export const QUIET_CAP_MS = 30 * 60000;

/** Whether a break that becomes due now waits. */
export const breakWaits = (state: QuietState, waitWhileQuiet: boolean): boolean => waitWhileQuiet && state.quiet;

/**
 * What a waiting break does at `now`, having waited since `heldSince`:
 * `wait` for at most `delayMs` more, `ring` as usual (the quiet ended), or
 * `remind` with the reminder alone (the cap passed while still quiet).
 */
export type QuietRelease = { kind: 'wait'; delayMs: number } | { kind: 'ring' } | { kind: 'remind' };

export function quietRelease(heldSince: number, now: number, stillWaits: boolean): QuietRelease {
  if (!stillWaits) return { kind: 'ring' };
  const waited = Math.max(0, now - heldSince);
  return waited >= QUIET_CAP_MS ? { kind: 'remind' } : { kind: 'wait', delayMs: QUIET_CAP_MS - waited };
}
