// What the status icon's menu shows for a state of the break timer, and when a
// new menu is worth sending: at once on a change of phase or exercise, else at
// most once a minute, and never when nothing changed.
import type { TrayMenu } from '../host/companion';
import { translate as interfaceTranslate, type TranslationValues } from '../store/i18n';
import type { TimerPhase } from '../store/records';

export const MINUTE_MS = 60000;
/** The snooze the menu and the reminder's button offer. */
export const MENU_SNOOZE_MS = 5 * MINUTE_MS;

export interface TrayTimerView {
  phase: TimerPhase;
  remainingMs: number;
  /** The exercise's position in the break, from 0. */
  step: number;
  perBreak: number;
}

type Translate = (key: string, values?: TranslationValues) => string;

/** Whole minutes as a countdown shows them: a part of a minute counts as one. */
export const minutesLeft = (remainingMs: number): number => Math.max(1, Math.ceil(remainingMs / MINUTE_MS));

/** Until the minute count shown for `remainingMs` changes. */
export const untilMinuteChanges = (remainingMs: number): number =>
  Math.max(0, remainingMs - (minutesLeft(remainingMs) - 1) * MINUTE_MS);

function statusOf(view: TrayTimerView, translate: Translate): string {
  switch (view.phase) {
    case 'working':
    case 'snoozed':
      return translate(`tray.status.${view.phase}`, { count: minutesLeft(view.remainingMs) });
    case 'exercising':
      return translate('tray.status.exercising', { step: view.step + 1, total: Math.max(1, view.perBreak) });
    default:
      return translate(`tray.status.${view.phase}`);
  }
}

export function trayMenu(view: TrayTimerView, translate: Translate = interfaceTranslate): TrayMenu {
  const { phase } = view;
  const running = phase === 'working' || phase === 'snoozed';
  return {
    status: statusOf(view, translate),
    phase,
    labels: {
      show: translate('tray.labels.show'),
      start: translate('tray.labels.start'),
      stop: translate('tray.labels.stop'),
      breakNow: translate('tray.labels.breakNow'),
      snooze: translate('tray.labels.snooze'),
      quit: translate('tray.labels.quit'),
    },
    items: {
      start: phase === 'idle',
      stop: running || phase === 'alert',
      breakNow: running,
      snooze: phase === 'alert',
    },
  };
}

/** The last menu sent and when. */
export interface SentMenu {
  menu: TrayMenu;
  at: number;
  /** The exercise position it was made for; a new exercise is sent at once like a new phase. */
  step: number;
}

const sameMenu = (a: TrayMenu, b: TrayMenu): boolean => JSON.stringify(a) === JSON.stringify(b);

/**
 * How long to wait before sending `menu`: 0 to send now, a positive wait while
 * the once-a-minute limit holds it back, null when it equals the one sent.
 */
export function menuWait(last: SentMenu | null, menu: TrayMenu, step: number, now: number): number | null {
  if (!last) return 0;
  if (sameMenu(last.menu, menu)) return null;
  if (last.menu.phase !== menu.phase || last.step !== step) return 0;
  return Math.max(0, last.at + MINUTE_MS - now);
}
