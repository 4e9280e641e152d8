// The desktop companion for the main screen: connected once on the desktop
// host, told the background switches at start and on every change.
import { useEffect, useRef, useState } from 'preact/hooks';
import { hostKind as detectedHostKind, loadBridge as loadHostBridge, type HostKind } from '../host';
import { connectCompanion, type Companion, type CompanionBridge } from '../host/companion';
import { subscribeLanguage, translate } from '../store/i18n';
import type { Settings } from '../store/records';
import { createCompanionSync } from './companionSync';
import type { BreakTimerHandle } from './useBreakTimer';

export interface UseCompanionOptions {
  cycle: BreakTimerHandle;
  settings: Settings;
  perBreak: number;
  /** The window's Start action. */
  start: () => void;
  hostKind?: HostKind;
  loadBridge?: () => Promise<CompanionBridge>;
}

/** The companion on the desktop host; null elsewhere. */
export function useCompanion({ cycle, settings, perBreak, start, hostKind, loadBridge = loadHostBridge }: UseCompanionOptions): Companion | null {
  const latest = useRef({ cycle, settings, perBreak, start });
  latest.current = { cycle, settings, perBreak, start };

  const [parts] = useState(() => {
    if ((hostKind ?? detectedHostKind()) !== 'desktop') return null;
    const read = () => latest.current;
    const sync = createCompanionSync({
      sendMenu: (menu) => companion.setMenu(menu),
      timer: {
        current: () => read().cycle.current(),
        recheck: () => read().cycle.recheck(),
        go: () => read().cycle.go(),
        snooze: (ms) => read().cycle.snooze(ms),
        stop: () => read().cycle.stop(),
      },
      start: () => read().start(),
      perBreak: () => read().perBreak,
      presence: cycle.presence,
      settings: () => read().settings,
      headsUpPosted: () => read().cycle.headsUpPosted(),
    });
    const companion = connectCompanion(loadBridge, sync);
    return { sync, companion };
  });

  useEffect(() => {
    if (!parts) return;
    const { sync, companion } = parts;
    const unsubscribe = cycle.subscribe(sync.timerChanged);
    const unsubscribeLanguage = subscribeLanguage(sync.refreshMenu);
    sync.timerChanged();
    return () => {
      unsubscribe();
      unsubscribeLanguage();
      sync.dispose();
      companion.dispose();
    };
  }, [parts]);

  useEffect(() => {
    parts?.sync.refreshMenu();
  }, [parts, perBreak]);

  const { keepRunningInBackground, awayCountsAsBreak } = settings;
  useEffect(() => {
    if (!parts) return;
    // Again on a language change, so the host's notice on hiding speaks the interface language.
    const configure = () => {
      const hiddenNotice = { title: translate('tray.hiddenNotice.title'), body: translate('tray.hiddenNotice.body') };
      void parts.companion.configureTray(keepRunningInBackground, hiddenNotice);
    };
    configure();
    return subscribeLanguage(configure);
  }, [parts, keepRunningInBackground]);

  useEffect(() => {
    parts?.companion.configureSession(awayCountsAsBreak);
    if (!awayCountsAsBreak) cycle.presence.reset();
  }, [parts, awayCountsAsBreak]);

  return parts?.companion ?? null;
}
