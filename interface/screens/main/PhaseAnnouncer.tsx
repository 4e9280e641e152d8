// A polite live region that says each change of the break cycle once, in the interface language.
import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import { translate } from '../../store/i18n';
import type { TimerPhase } from '../../store/records';

export interface PhaseAnnouncerProps {
  phase: TimerPhase;
  step: number;
  /** The exercise the break is on. */
  exerciseName: string;
}

/** What to say on entering `phase` from `before`; null when nothing changed. */
export function announcement(before: { phase: TimerPhase; step: number }, now: { phase: TimerPhase; step: number }, exerciseName: string): string | null {
  if (before.phase === now.phase && before.step === now.step) return null;
  switch (now.phase) {
    case 'idle':
      return translate('announce.stopped');
    case 'working':
      return translate(before.phase === 'exercising' || before.phase === 'back' ? 'announce.breakOver' : 'announce.working');
    case 'alert':
      return translate('phase.alert');
    case 'snoozed':
      return translate('announce.snoozed');
    case 'exercising':
      return translate('announce.exercise', { name: exerciseName });
    case 'back':
      return translate('phase.back');
  }
}

export function PhaseAnnouncer({ phase, step, exerciseName }: PhaseAnnouncerProps) {
  const [message, setMessage] = useState('');
  const shown = useRef({ phase, step });
  // Only a change is said: a redraw, or a new language, leaves the text as it is.
  useLayoutEffect(() => {
    const said = announcement(shown.current, { phase, step }, exerciseName);
    shown.current = { phase, step };
    if (said !== null) setMessage(said);
  }, [phase, step]);
  return (
    <div class="visually-hidden" role="status" aria-live="polite" aria-atomic="true">
      {message}
    </div>
  );
}
