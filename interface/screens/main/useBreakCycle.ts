// The break timer as the main screen owns it: the engine's timer with the break
// responses wired to it (as `useBreakTimer` does), but split in two. Changes of
// the phase, the step or the countdown draw the screen; the 250 ms tick only
// reaches the clock, which the ring's arc and countdown text follow.
import { useEffect, useReducer, useRef, useState } from 'preact/hooks';
import {
  BreakTimer,
  createBreakResponses,
  cuePlayer,
  reminders as defaultReminders,
  timerInputs,
  type CuePlayer,
  type Reminders,
  type Rotation,
  type TimerStore,
} from '../../engine';
import { hostKind as detectedHostKind, type HostKind } from '../../host';
import { subscribeLanguage } from '../../store/i18n';
import type { Settings, TimerPhase } from '../../store/records';
import { createTickSource, type TimerClock } from './timerClock';

export interface BreakCycleOptions {
  settings: Settings;
  rotation: Rotation;
  store?: TimerStore;
  player?: CuePlayer;
  reminders?: Reminders;
  hostKind?: HostKind;
}

export interface BreakCycle {
  phase: TimerPhase;
  endsAt: number | null;
  durationMs: number;
  step: number;
  /** The remaining time and the progress, for the views that show them. */
  clock: TimerClock;
  startWork: () => void;
  go: () => void;
  snooze: (ms: number) => void;
  finishExercise: () => void;
  stop: () => void;
}

type Shape = Pick<BreakCycle, 'phase' | 'endsAt' | 'durationMs' | 'step'>;

const sameShape = (a: Shape, b: Shape) =>
  a.phase === b.phase && a.endsAt === b.endsAt && a.durationMs === b.durationMs && a.step === b.step;

export function useBreakCycle({ settings, rotation, store, player, reminders, hostKind }: BreakCycleOptions): BreakCycle {
  const latest = useRef({ settings, rotation });
  latest.current = { settings, rotation };

  const [cycle] = useState(() => {
    const cues = player ?? cuePlayer();
    const responses = createBreakResponses({
      player: cues,
      reminders: reminders ?? defaultReminders(),
      hostKind: hostKind ?? detectedHostKind(),
      settings: () => latest.current.settings,
      currentExercise: () => latest.current.rotation.view().current,
      exerciseDone: () => latest.current.rotation.exerciseDone(),
    });
    const timer = new BreakTimer({
      inputs: () => timerInputs(latest.current.settings, latest.current.rotation.view().perBreak),
      callbacks: responses,
      store,
    });
    const clock = createTickSource(() => {
      const { remainingMs, progress } = timer.view();
      return { remainingMs, progress };
    });
    return { cues, responses, timer, clock };
  });
  const [, redraw] = useReducer((n: number) => n + 1, 0);
  const drawn = useRef<Shape>(cycle.timer.view());

  useEffect(() => {
    const { cues, responses, timer, clock } = cycle;
    const unsubscribe = timer.subscribe(() => {
      const view = timer.view();
      if (sameShape(view, drawn.current)) clock.tick();
      else redraw(0);
    });
    const stopVisibility = clock.watchVisibility();
    const stopUnlock = cues.listenForUnlock();
    const unsubscribeLanguage = subscribeLanguage(() => responses.languageChanged());
    timer.start();
    return () => {
      unsubscribe();
      stopVisibility();
      stopUnlock();
      unsubscribeLanguage();
      timer.dispose();
      responses.dispose();
    };
  }, [cycle]);

  const { timer, responses, clock } = cycle;
  const view = timer.view();
  drawn.current = view;
  // After the new phase is drawn, as the phase watcher expects.
  useEffect(() => responses.watchPhase(view.phase), [responses, view.phase]);

  return {
    phase: view.phase,
    endsAt: view.endsAt,
    durationMs: view.durationMs,
    step: view.step,
    clock,
    startWork: timer.startWork,
    go: timer.go,
    snooze: timer.snooze,
    finishExercise: timer.finishExercise,
    stop: timer.stop,
  };
}
