// The test reminder offered in the timer settings: what the main screen does
// when the user presses "Test notification".
import { translate as interfaceTranslate } from '../../store/i18n';

/** How long the desktop host waits before it shows the test reminder. */
export const TEST_NOTIFY_DELAY_MS = 10_000;

export type ShowReminder = (title: string, body: string, requireInteraction: boolean) => void;

export interface TestNotifyDeps {
  hostKind: 'desktop' | 'mobile' | 'browser';
  showReminder: ShowReminder;
  setTimer?: (run: () => void, delayMs: number) => unknown;
  translate?: (key: string) => string;
}

/**
 * The action behind the test button. The desktop host shows the reminder after
 * the delay, so the user has time to put another window in front; the plain
 * browser shows it at once. (The mobile host schedules it natively instead; until
 * that branch exists it waits here like the desktop.)
 */
export function makeTestNotify({
  hostKind,
  showReminder,
  setTimer = (run, delayMs) => setTimeout(run, delayMs),
  translate = interfaceTranslate,
}: TestNotifyDeps): () => void {
  const show = () => showReminder(translate('notify.testTitle'), translate('notify.testBody'), false);
  return () => {
    if (hostKind === 'browser') show();
    else setTimer(show, TEST_NOTIFY_DELAY_MS);
  };
}

/** The test is offered only while notifications are allowed. */
export function testNotifyOffer(permission: string, action: () => void): (() => void) | undefined {
  return permission === 'granted' ? action : undefined;
}
