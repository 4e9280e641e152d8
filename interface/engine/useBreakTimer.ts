// The break cycle as the main screen uses it: the timer with the responses
// wired to it, the phase watcher, and audio unlocking on every press.
import { useEffect, useReducer, useRef, useState } from 'preact/hooks';
import { hostKind as detectedHostKind, type HostKind } from '../host';
import { subscribeLanguage } from '../store/i18n';
import type { Settings } from '../store/records';
import { cuePlayer } from './audio';
import { createBreakResponses } from './breakResponses';
import { BreakTimer, type TimerStore, type TimerView } from './breakTimer';
import { reminders as defaultReminders, type Reminders } from './reminders';
import type { Rotation } from './rotation';
import type { CuePlayer } from './soundCues';
import { timerInputs } from './timerRecord';

export interface UseBreakTimerOptions {
  settings: Settings;
  /** `useRotation(…).controller`. */
  rotation: Rotation;
  store?: TimerStore;
  player?: CuePlayer;
  reminders?: Reminders;
  hostKind?: HostKind;
}

export interface BreakTimerHandle extends TimerView {
  startWork: () => void;
  go: () => void;
  /** Length in milliseconds: 60000, 180000 or 300000 from the snooze buttons. */
  snooze: (ms: number) => void;
  finishExercise: () => void;
  stop: () => void;
}

export function useBreakTimer({ settings, rotation, store, player, reminders, hostKind }: UseBreakTimerOptions): BreakTimerHandle {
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
    return { cues, responses, timer };
  });
  const [, redraw] = useReducer((n: number) => n + 1, 0);

  useEffect(() => {
    const { cues, responses, timer } = cycle;
    const unsubscribe = timer.subscribe(() => redraw(0));
    const stopUnlock = cues.listenForUnlock();
    const unsubscribeLanguage = subscribeLanguage(() => responses.languageChanged());
    timer.start();
    return () => {
      unsubscribe();
      stopUnlock();
      unsubscribeLanguage();
      timer.dispose();
      responses.dispose();
    };
  }, [cycle]);

  const view = cycle.timer.view();
  // After the new phase is drawn, as the watcher expects.
  useEffect(() => cycle.responses.watchPhase(view.phase), [cycle, view.phase]);

  const { timer } = cycle;
  return {
    ...view,
    startWork: timer.startWork,
    go: timer.go,
    snooze: timer.snooze,
    finishExercise: timer.finishExercise,
    stop: timer.stop,
  };
}
