// Time away from the desk as a break: what the person's return does to the
// break timer. The session reports an absence (idle input, a locked screen, a
// sleeping machine) and its length on return.
import type { TimerPhase } from '../store/records';

/** An absence at least this long stands for a break. */
export const AWAY_BREAK_MS = 5 * 60000;

/**
 * `restartWork`: the work period starts again in full, withdrawing a waiting
 * alert or snooze; `ringHeld`: the alert that came silently while they were
 * away sounds now; `none`: nothing changes.
 */
export type ReturnAction = 'restartWork' | 'ringHeld' | 'none';

export function returnAction(phase: TimerPhase, awayMs: number, alertHeld: boolean): ReturnAction {
  const wasBreak = awayMs >= AWAY_BREAK_MS;
  if (wasBreak && (phase === 'working' || phase === 'snoozed' || phase === 'alert')) return 'restartWork';
  return phase === 'alert' && alertHeld ? 'ringHeld' : 'none';
}

/** The responses' side of an absence. */
export interface HeldAlert {
  /** Stops a sounding cue; a waiting alert is then held. */
  silence(): void;
  alertHeld(): boolean;
  ringHeld(): void;
}

/** Whether the person is away, and what their leaving and return do. */
export interface Presence {
  away(): boolean;
  left(): void;
  returned(awayMs: number): void;
  /** Absences stopped counting: a held alert sounds now. */
  reset(): void;
}

export interface PresenceDeps {
  phase: () => TimerPhase;
  startWork: () => void;
  /** Read at each event, as the responses are made after the presence they ask. */
  alerts: () => HeldAlert;
}

export function createPresence({ phase, startWork, alerts }: PresenceDeps): Presence {
  let away = false;
  return {
    away: () => away,
    left() {
      away = true;
      alerts().silence();
    },
    returned(awayMs) {
      away = false;
      const action = returnAction(phase(), awayMs, alerts().alertHeld());
      // Leaving the alert for work stops its cue, restores the title and closes the reminder.
      if (action === 'restartWork') startWork();
      else if (action === 'ringHeld') alerts().ringHeld();
    },
    reset() {
      away = false;
      if (phase() === 'alert') alerts().ringHeld();
    },
  };
}
