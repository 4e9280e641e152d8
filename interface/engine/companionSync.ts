// The break cycle's side of the desktop companion: the status icon's menu kept
// in step with the timer, the menu's commands and the reminder's buttons acting
// as the window's buttons do, and the session's wake and absence events.
import type { CompanionHandlers, SessionEvent, TrayCommand, TrayMenu } from '../host/companion';
import type { Settings, TimerState } from '../store/records';
import type { Presence } from './awayRule';
import { remainingMs } from './timerRecord';
import { MENU_SNOOZE_MS, menuWait, trayMenu, untilMinuteChanges, type SentMenu } from './trayMenu';

// Read the minute count just after it changes, never just before.
const MINUTE_MARGIN_MS = 50;

export interface CompanionTimer {
  current(): Readonly<TimerState>;
  recheck(): void;
  go(): void;
  snooze(ms: number): void;
  stop(): void;
}

export interface CompanionSyncDeps {
  sendMenu(menu: TrayMenu): void;
  timer: CompanionTimer;
  /** The window's Start: it also unlocks the audio and asks for the notification permission. */
  start(): void;
  perBreak(): number;
  presence: Presence;
  settings(): Pick<Settings, 'awayCountsAsBreak'>;
  /** Whether the heads-up of the running countdown is posted, so that its buttons count. */
  headsUpPosted?: () => boolean;
  now?: () => number;
}

export interface CompanionSync extends CompanionHandlers {
  /** Sends the menu when it changed, within the once-a-minute limit, and arms the next look. */
  refreshMenu(): void;
  /** After every change of the timer: a new phase or exercise refreshes the menu at once. */
  timerChanged(): void;
  dispose(): void;
}

export function createCompanionSync({
  sendMenu,
  timer,
  start,
  perBreak,
  presence,
  settings,
  headsUpPosted = () => false,
  now = Date.now,
}: CompanionSyncDeps): CompanionSync {
  let last: SentMenu | null = null;
  let seen: { phase: string; step: number } | null = null;
  let nextLook: ReturnType<typeof setTimeout> | null = null;

  const menuNow = (at: number) => {
    const record = timer.current();
    const view = { phase: record.phase, remainingMs: remainingMs(record, at), step: record.step ?? 0, perBreak: perBreak() };
    return { view, menu: trayMenu(view) };
  };

  const refreshMenu = () => {
    if (nextLook !== null) clearTimeout(nextLook);
    nextLook = null;
    const at = now();
    const { view, menu } = menuNow(at);
    const wait = menuWait(last, menu, view.step, at);
    if (wait === 0) {
      sendMenu(menu);
      last = { menu, at, step: view.step };
    }
    const counting = view.phase === 'working' || view.phase === 'snoozed';
    const looks = [wait !== null && wait > 0 ? wait : Infinity, counting ? untilMinuteChanges(view.remainingMs) + MINUTE_MARGIN_MS : Infinity];
    const delay = Math.min(...looks);
    if (Number.isFinite(delay)) nextLook = setTimeout(refreshMenu, delay);
  };

  const onTrayCommand = (command: TrayCommand) => {
    // The menu may be a moment old: only what the current phase shows is done.
    const { items } = menuNow(now()).menu;
    switch (command) {
      case 'start':
        if (items.start) start();
        break;
      case 'stop':
        if (items.stop) timer.stop();
        break;
      case 'break_now':
        if (items.breakNow) timer.go();
        break;
      case 'snooze':
        if (items.snooze) timer.snooze(MENU_SNOOZE_MS);
        break;
    }
  };

  const onSessionEvent = (event: SessionEvent) => {
    switch (event.kind) {
      case 'wake':
        timer.recheck();
        refreshMenu();
        break;
      case 'away':
        if (!settings().awayCountsAsBreak) break;
        if (event.away) presence.left();
        else presence.returned(event.awayMs);
        break;
      case 'reminder': {
        // A click on the reminder itself only brings the window, which the host does.
        if (event.action === 'default') break;
        const { phase } = timer.current();
        const counting = phase === 'working' || phase === 'snoozed';
        if (phase !== 'alert' && !(counting && headsUpPosted())) break;
        if (event.action === 'go') timer.go();
        else timer.snooze(MENU_SNOOZE_MS);
        break;
      }
    }
  };

  return {
    onTrayCommand,
    onSessionEvent,
    refreshMenu,
    timerChanged() {
      const record = timer.current();
      const step = record.step ?? 0;
      if (seen && seen.phase === record.phase && seen.step === step) return;
      seen = { phase: record.phase, step };
      refreshMenu();
    },
    dispose() {
      if (nextLook !== null) clearTimeout(nextLook);
      nextLook = null;
    },
  };
}
