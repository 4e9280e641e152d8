// The break cycle as the main screen owns it: the timer with the responses
// wired to it, the phase watcher, and audio unlocking on every press. Changes
// of the phase, the step or the countdown draw the owner; the display tick only
// reaches the clock, which the ring's arc and countdown text follow.
import { useEffect, useReducer, useRef, useState } from 'preact/hooks';
import { hostKind as detectedHostKind, type HostKind } from '../host';
import { subscribeLanguage } from '../store/i18n';
import type { Settings, TimerPhase, TimerState } from '../store/records';
import { cuePlayer } from './audio';
import { createPresence, type Presence } from './awayRule';
import { createBreakResponses } from './breakResponses';
import { BreakTimer, type TimerStore } from './breakTimer';
import { createHeadsUp } from './headsUpReminder';
import { createQuietHold, type QuietHold } from './quietHold';
import { reminders as defaultReminders, type Reminders } from './reminders';
import type { Rotation } from './rotation';
import type { CuePlayer } from './soundCues';
import { createTickSource, type TimerClock } from './timerClock';
import { timerInputs } from './timerRecord';

export interface UseBreakTimerOptions {
  settings: Settings;
  /** `useRotation(…).controller`. */
  rotation: Rotation;
  store?: TimerStore;
  player?: CuePlayer;
  reminders?: Reminders;
  hostKind?: HostKind;
  /** The shortest time between two changes of the display; see `BreakTimerOptions`. */
  displayStepMs?: number;
}

export interface BreakTimerHandle {
  phase: TimerPhase;
  endsAt: number | null;
  durationMs: number;
  step: number;
  /** The remaining time and the progress, for the views that show them. */
  clock: TimerClock;
  startWork: () => void;
  go: () => void;
  /** Length in milliseconds: 60000, 180000 or 300000 from the snooze buttons. */
  snooze: (ms: number) => void;
  finishExercise: () => void;
  stop: () => void;
  /** Acts on a countdown end that passed unseen (after a sleep); for the host's wake event. */
  recheck: () => void;
  /** The record now, for handlers that run outside a draw. */
  current: () => Readonly<TimerState>;
  /** Called after every change of the record and on every tick. */
  subscribe: (listener: () => void) => () => void;
  /** Whether the person is away from the desk, and what their leaving and return do. */
  presence: Presence;
  /** The desktop's quiet, and the break that waits for it. */
  quiet: QuietHold;
  /** Whether the heads-up of the running countdown is posted. */
  headsUpPosted: () => boolean;
}

type Shape = Pick<BreakTimerHandle, 'phase' | 'endsAt' | 'durationMs' | 'step'>;

const sameShape = (a: Shape, b: Shape) =>
  a.phase === b.phase && a.endsAt === b.endsAt && a.durationMs === b.durationMs && a.step === b.step;

export function useBreakTimer({ settings, rotation, store, player, reminders, hostKind, displayStepMs }: UseBreakTimerOptions): BreakTimerHandle {
  const latest = useRef({ settings, rotation });
  latest.current = { settings, rotation };

  const [cycle] = useState(() => {
    const cues = player ?? cuePlayer();
    const presence = createPresence({
      phase: () => timer.state.phase,
      startWork: () => timer.startWork(),
      alerts: () => responses,
    });
    const quiet = createQuietHold({
      phase: () => timer.state.phase,
      alerts: () => responses,
      settings: () => latest.current.settings,
    });
    const notices = reminders ?? defaultReminders();
    const responses = createBreakResponses({
      player: cues,
      reminders: notices,
      hostKind: hostKind ?? detectedHostKind(),
      settings: () => latest.current.settings,
      currentExercise: () => latest.current.rotation.view().current,
      exerciseDone: () => latest.current.rotation.exerciseDone(),
      away: presence.away,
      quiet: quiet.waits,
    });
    const timer = new BreakTimer({
      inputs: () => timerInputs(latest.current.settings, latest.current.rotation.view().perBreak),
      callbacks: responses,
      store,
      displayStepMs,
    });
    const clock = createTickSource(() => {
      const { remainingMs, durationMs } = timer.view();
      return { remainingMs, durationMs };
    });
    const headsUp = createHeadsUp({
      reminders: notices,
      current: () => timer.state,
      settings: () => latest.current.settings,
      quiet: quiet.waits,
      breakHeld: () => responses.alertHeld(),
      nextExercise: () => latest.current.rotation.view().current,
    });
    const current = () => timer.state;
    const subscribe = (listener: () => void) => timer.subscribe(listener);
    return { cues, responses, timer, clock, presence, quiet, headsUp, current, subscribe };
  });
  const [, redraw] = useReducer((n: number) => n + 1, 0);
  const drawn = useRef<Shape>(cycle.timer.view());

  useEffect(() => {
    const { cues, responses, timer, clock, quiet, headsUp } = cycle;
    const unsubscribe = timer.subscribe(() => {
      headsUp.check();
      const view = timer.view();
      if (sameShape(view, drawn.current)) clock.tick();
      else redraw(0);
    });
    const stopUnlock = cues.listenForUnlock();
    const unsubscribeLanguage = subscribeLanguage(() => responses.languageChanged());
    timer.start();
    // A countdown that ended while the machine slept is acted on when the window is used again.
    const scope = typeof window === 'undefined' ? null : window;
    scope?.addEventListener('focus', timer.recheck);
    return () => {
      scope?.removeEventListener('focus', timer.recheck);
      unsubscribe();
      stopUnlock();
      unsubscribeLanguage();
      timer.dispose();
      responses.dispose();
      headsUp.dispose();
      quiet.dispose();
    };
  }, [cycle]);

  const { timer, responses, clock, presence, quiet, headsUp, current, subscribe } = cycle;
  const view = timer.view();
  drawn.current = view;
  // After the new phase is drawn, as the phase watcher expects.
  useEffect(() => responses.watchPhase(view.phase), [responses, view.phase]);
  useEffect(() => quiet.check(), [quiet, view.phase, settings.waitWhileQuiet]);
  useEffect(() => headsUp.check(), [headsUp, view.endsAt, settings.headsUpSeconds]);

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
    recheck: timer.recheck,
    current,
    subscribe,
    presence,
    quiet,
    headsUpPosted: headsUp.posted,
  };
}
