// What the application does on the break timer's transitions: the cues, the
// break reminder, the alert title, and handing each finished exercise to the
// rotation. While the person is away, or the desktop asks for quiet, no cue
// sounds: an alert that comes then is held, with no cue and no reminder, until
// they return or the quiet ends.
import type { HostKind } from '../host';
import { translate as interfaceTranslate, type TranslationValues } from '../store/i18n';
import type { Settings, TimerPhase } from '../store/records';
import type { Reminders } from './reminders';
import type { CuePlayer } from './soundCues';

/** Put before the alert title in the document title while a break waits. */
export const ALERT_TITLE_PREFIX = '⏰ ';

export interface BreakResponseDeps {
  player: Pick<CuePlayer, 'play' | 'stop'>;
  reminders: Pick<Reminders, 'showReminder' | 'closeReminder'>;
  hostKind: HostKind;
  /** Read at each response, never cached. */
  settings: () => Pick<Settings, 'signalRepeat' | 'autoWork'>;
  /** The rotation's current exercise, named in the interface language. */
  currentExercise: () => { name: string };
  /** The rotation's exercise-done operation. */
  exerciseDone: () => void;
  translate?: (key: string, values?: TranslationValues) => string;
  doc?: { title: string } | null;
  /** Whether the person is away from the desk now; read at each response. */
  away?: () => boolean;
  /** Whether a break that comes now waits for the desktop's quiet to end; read at each response. */
  quiet?: () => boolean;
}

export interface BreakResponses {
  /** The timer's first callback: a break became due. */
  onBreak(): void;
  /** The timer's second callback: an exercise of the break ended. */
  onExerciseEnd(last: boolean): void;
  /** Run after every change of the timer's phase, including the first one seen. */
  watchPhase(phase: TimerPhase): void;
  /** Run after the interface language changed. */
  languageChanged(): void;
  /** The person went away: a sounding cue stops, and a waiting alert is held until they return. */
  silence(): void;
  /** Whether an alert waits without having sounded in full. */
  alertHeld(): boolean;
  /** Sounds a held alert, unless the quiet still holds it: its cue, and its reminder when none was posted. */
  ringHeld(): void;
  /** Posts a held alert's reminder with no cue, quiet or not; the alert is then no longer held. */
  remindHeld(): void;
  /** Puts a replaced title back when the responses go away. */
  dispose(): void;
}

export function createBreakResponses({
  player,
  reminders,
  hostKind,
  settings,
  currentExercise,
  exerciseDone,
  translate = interfaceTranslate,
  doc = typeof document === 'undefined' ? null : document,
  away = () => false,
  quiet = () => false,
}: BreakResponseDeps): BreakResponses {
  let previous: TimerPhase | null = null;
  let titleBefore = '';
  let held = false;
  let reminderPosted = false;

  const ring = (cue = true) => {
    if (cue) player.play('break', settings().signalRepeat);
    // The mobile host schedules its reminder ahead of time.
    if (hostKind === 'mobile' || reminderPosted) return;
    reminderPosted = true;
    reminders.showReminder(
      translate('notify.breakTitle'),
      translate('notify.breakBody', { name: currentExercise().name }),
      true,
      [
        { id: 'go', label: translate('notify.actionGo') },
        { id: 'snooze', label: translate('notify.actionSnooze') },
      ],
    );
  };

  const setAlertTitle = () => {
    if (!doc) return;
    titleBefore = doc.title;
    doc.title = ALERT_TITLE_PREFIX + translate('notify.breakTitle');
  };

  const leaveAlert = () => {
    if (doc) doc.title = titleBefore;
    reminders.closeReminder();
  };

  return {
    onBreak() {
      reminderPosted = false;
      held = away() || quiet();
      if (!held) ring();
    },

    onExerciseEnd(last) {
      if (away()) {
        exerciseDone();
        return;
      }
      if (!last) {
        player.play('next', 1);
      } else {
        const { signalRepeat, autoWork } = settings();
        // With work restarting by itself no `back` phase follows to stop an endless cue.
        player.play('back', signalRepeat === 0 && autoWork ? 1 : signalRepeat);
      }
      exerciseDone();
    },

    watchPhase(phase) {
      if (phase === previous) return;
      if (previous === 'alert' || previous === 'back') player.stop();
      if (phase === 'alert') setAlertTitle();
      else if (previous === 'alert') leaveAlert();
      if (phase !== 'alert') held = false;
      previous = phase;
    },

    silence() {
      player.stop();
      if (previous === 'alert') held = true;
    },

    alertHeld: () => held,

    ringHeld() {
      if (!held || away() || quiet()) return;
      held = false;
      ring();
    },

    remindHeld() {
      if (!held) return;
      held = false;
      ring(false);
    },

    languageChanged() {
      if (previous !== 'alert') return;
      leaveAlert();
      setAlertTitle();
    },

    dispose() {
      if (previous === 'alert' && doc) doc.title = titleBefore;
      previous = null;
    },
  };
}
