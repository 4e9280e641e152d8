// The desktop's quiet as the break cycle sees it: the state the host reports,
// whether a break that comes now waits for it, and the release of a break that
// waits, when the quiet ends or at the cap.
import type { Settings, TimerPhase } from '../store/records';
import { breakWaits, NOT_QUIET, quietRelease, type QuietReason, type QuietState } from './quietRule';

/** The responses' side of a waiting break. */
export interface WaitingAlert {
  alertHeld(): boolean;
  ringHeld(): void;
  remindHeld(): void;
}

export interface QuietHoldDeps {
  phase: () => TimerPhase;
  /** Read at each event, as the responses are made after the hold they ask. */
  alerts: () => WaitingAlert;
  settings: () => Pick<Settings, 'waitWhileQuiet'>;
  now?: () => number;
}

export interface QuietHold {
  /** Whether a break that comes now waits. */
  waits(): boolean;
  /** The host reported the quiet anew. */
  report(state: QuietState): void;
  /** After every phase change and every change of the setting. */
  check(): void;
  /** Why the break waits now; null when no break waits for the quiet. */
  waitingFor(): QuietReason | null;
  /** Called when `waitingFor` may have changed; returns the unsubscribe. */
  subscribe(listener: () => void): () => void;
  dispose(): void;
}

export function createQuietHold({ phase, alerts, settings, now = Date.now }: QuietHoldDeps): QuietHold {
  let state: QuietState = NOT_QUIET;
  let heldSince: number | null = null;
  let cap: ReturnType<typeof setTimeout> | null = null;
  let shown: QuietReason | null = null;
  const listeners = new Set<() => void>();

  const waits = () => breakWaits(state, settings().waitWhileQuiet);

  const clearCap = () => {
    if (cap !== null) clearTimeout(cap);
    cap = null;
  };

  const tell = () => {
    const reason = heldSince !== null ? state.reason : null;
    if (reason === shown) return;
    shown = reason;
    for (const listener of [...listeners]) listener();
  };

  const check = () => {
    clearCap();
    if (phase() !== 'alert' || !alerts().alertHeld()) {
      heldSince = null;
      return tell();
    }
    if (heldSince === null) {
      if (!waits()) return tell();
      heldSince = now();
    }
    const release = quietRelease(heldSince, now(), waits());
    if (release.kind === 'wait') {
      cap = setTimeout(check, release.delayMs);
    } else {
      heldSince = null;
      if (release.kind === 'ring') alerts().ringHeld();
      else alerts().remindHeld();
    }
    tell();
  };

  return {
    waits,
    report(next) {
      state = next;
      check();
    },
    check,
    waitingFor: () => shown,
    subscribe(listener) {
      const entry = () => listener();
      listeners.add(entry);
      return () => {
        listeners.delete(entry);
      };
    },
    dispose() {
      clearCap();
      listeners.clear();
    },
  };
}
