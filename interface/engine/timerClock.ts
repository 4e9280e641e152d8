// The countdown's moving values for the few views that show them. The timer's
// display tick reaches only these subscribers; the timer stops the tick while the
// page is hidden, and the countdown's end is armed from its absolute end instant,
// so it never needs the tick.

export interface ClockValues {
  remainingMs: number;
  /** The running countdown's whole length; 0 when none runs. */
  durationMs: number;
}

export interface TimerClock {
  /** The values now. */
  read(): ClockValues;
  /** Called on every tick; returns the unsubscribe. */
  subscribe(listener: () => void): () => void;
}

export interface TickSource extends TimerClock {
  /** One tick of the timer: tells the subscribers. */
  tick(): void;
}

export function createTickSource(read: () => ClockValues): TickSource {
  const listeners = new Set<() => void>();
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
      for (const listener of [...listeners]) listener();
    },
  };
}
