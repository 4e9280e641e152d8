// The heads-up before a break: a quiet reminder posted a set time before a work
// or snooze countdown ends, withdrawn when the person stops or starts the break
// or the countdown begins anew; the break reminder replaces it by itself.
import { translate as interfaceTranslate, type TranslationValues } from '../store/i18n';
import type { Settings, TimerState } from '../store/records';
import { countdownKey, headsUpDue, withdrawsHeadsUp } from './headsUp';
import type { Reminders } from './reminders';

export interface HeadsUpDeps {
  reminders: Pick<Reminders, 'showReminder' | 'closeReminder'>;
  current: () => Readonly<TimerState>;
  settings: () => Pick<Settings, 'headsUpSeconds'>;
  /** Whether the desktop asks for quiet now: then no heads-up is posted. */
  quiet: () => boolean;
  /** Whether the break that came waits (for the person or the quiet): its heads-up is then withdrawn. */
  breakHeld: () => boolean;
  /** The rotation's next exercise, named in the interface language. */
  nextExercise: () => { name: string };
  translate?: (key: string, values?: TranslationValues) => string;
  now?: () => number;
}

export interface HeadsUp {
  /** After every change of the timer and of the setting. */
  check(): void;
  /** Whether a heads-up of the running countdown was posted: its buttons then act on it. */
  posted(): boolean;
  dispose(): void;
}

/** The heads-up's title: "Break in 1 minute", in whole minutes where it is a whole number of them. */
export function headsUpTitle(seconds: number, translate: (key: string, values?: TranslationValues) => string): string {
  return seconds % 60 === 0
    ? translate('notify.headsUpMinutes', { count: seconds / 60 })
    : translate('notify.headsUpSeconds', { count: seconds });
}

export function createHeadsUp({
  reminders,
  current,
  settings,
  quiet,
  breakHeld,
  nextExercise,
  translate = interfaceTranslate,
  now = Date.now,
}: HeadsUpDeps): HeadsUp {
  // The countdown and the setting the timer is armed for, and the countdown a posted heads-up tells of.
  let armedFor: string | null = null;
  let posted: string | null = null;
  let timer: ReturnType<typeof setTimeout> | null = null;

  const clearTimer = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };

  const post = (key: string, seconds: number) => {
    if (quiet()) return;
    posted = key;
    reminders.showReminder(
      headsUpTitle(seconds, translate),
      translate('notify.breakBody', { name: nextExercise().name }),
      false,
      [
        { id: 'snooze', label: translate('notify.actionSnooze') },
        { id: 'go', label: translate('notify.actionStartNow') },
      ],
    );
  };

  const arm = () => {
    clearTimer();
    const record = current();
    const key = countdownKey(record);
    const { headsUpSeconds } = settings();
    const due = headsUpDue(record, headsUpSeconds, now());
    if (key === null || due.kind === 'none') return;
    if (due.kind === 'now') {
      if (posted !== key) post(key, headsUpSeconds);
      return;
    }
    timer = setTimeout(arm, due.delayMs);
  };

  return {
    check() {
      const record = current();
      // A break that waits leaves nothing to replace the heads-up, which would tell of a break not coming yet.
      if (posted !== null && (withdrawsHeadsUp(record, posted) || (record.phase === 'alert' && breakHeld()))) reminders.closeReminder();
      if (posted !== null && countdownKey(record) !== posted) posted = null;
      const armKey = `${countdownKey(record)}@${settings().headsUpSeconds}`;
      if (armKey === armedFor) return;
      armedFor = armKey;
      arm();
    },
    posted: () => posted !== null && posted === countdownKey(current()),
    dispose: clearTimer,
  };
}
