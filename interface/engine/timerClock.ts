// The countdown's moving values for the few views that show them. The timer's
// 250 ms tick reaches only these subscribers, and not at all while the document
// is hidden: the countdown's end is armed from its absolute end instant and
// does not need the tick.

export interface ClockValues {
  remainingMs: number;
  progress: number;
}

export interface TimerClock {
  /** The values now. */
  read(): ClockValues;
  /** Called on every tick that draws; returns the unsubscribe. */
  subscribe(listener: () => void): () => void;
}

export interface TickSource extends TimerClock {
  /** One tick of the timer: tells the subscribers unless the document is hidden. */
  tick(): void;
  /** Starts following the document's visibility; returns the stop. */
  watchVisibility(): () => void;
}

export function createTickSource(read: () => ClockValues, doc: Document | null = typeof document === 'undefined' ? null : document): TickSource {
  const listeners = new Set<() => void>();
  const notify = () => {
    for (const listener of [...listeners]) listener();
  };
  return {
    read,
    subscribe(listener) {
      const entry = () => listener();
      listeners.add(entry);
      return () => {
        listeners.delete(entry);
      };
    },
    tick() {
      if (!doc?.hidden) notify();
    },
    watchVisibility() {
      // Shown again: catch up at once instead of waiting for the next tick.
      const onChange = () => {
        if (!doc?.hidden) notify();
      };
      doc?.addEventListener('visibilitychange', onChange);
      return () => doc?.removeEventListener('visibilitychange', onChange);
    },
  };
}
