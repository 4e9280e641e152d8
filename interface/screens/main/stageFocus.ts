// Where the keyboard's place goes when the break cycle changes phase. Start, GO, the
// snooze choices, Back to work and Stop take themselves away when pressed; the focus
// then moves to the control a person most likely wants next, never to the page body.
import type { RefObject } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';
import type { TimerPhase } from '../../store/records';

/** The control that carries on from each phase, found in the stage. */
export const STAGE_FOCUS: Readonly<Record<TimerPhase, string>> = {
  idle: '.ring .btn-primary', // Start
  working: '.actions .btn-link', // Stop
  alert: '.ring .btn-go', // GO
  snoozed: '.actions .btn-link', // Stop
  exercising: '.actions .btn-ghost', // Next exercise or Finish early
  back: '.ring .btn-primary', // Back to work
};

/** The ring and the controls under the card: the cycle's own controls. */
const CYCLE_CONTROLS = '.ring, .actions';

/**
 * Whether a phase change moves the focus: when it was lost with the pressed control, or when
 * the break comes while it rests on a cycle control (Stop while snoozed), which GO then takes.
 */
export function movesFocus(phase: TimerPhase, focused: Element | null, stage: Element): boolean {
  if (!focused || focused === document.body || !focused.isConnected) return true;
  return phase === 'alert' && stage.contains(focused) && focused.closest(CYCLE_CONTROLS) !== null;
}

export function useStageFocus(stageRef: RefObject<HTMLElement>, phase: TimerPhase, step: number): void {
  const shown = useRef({ phase, step });
  useLayoutEffect(() => {
    const before = shown.current;
    shown.current = { phase, step };
    const stage = stageRef.current;
    if (!stage || (before.phase === phase && before.step === step)) return;
    if (!movesFocus(phase, document.activeElement, stage)) return;
    stage.querySelector<HTMLElement>(STAGE_FOCUS[phase])?.focus();
  }, [phase, step]);
}
