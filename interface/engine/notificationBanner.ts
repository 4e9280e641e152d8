// What the notification banner says and offers for a permission state; the
// main screen draws it.
import type { HostKind, OsName } from '../host';
import type { PermissionState, SettingsTarget } from './reminders';

export interface NotificationBannerModel {
  /** Translation keys, the first one with a text wins. */
  textKeys: string[];
  /** Offer "Turn on notifications" (`notify.enable`). */
  offerEnable: boolean;
  /** Where the settings button leads, with its label key; null for no button. */
  settings: { target: SettingsTarget; labelKey: string } | null;
}

/** Null when there is nothing to say (the permission is granted). */
export function notificationBannerModel(
  state: PermissionState,
  hostKind: HostKind,
  osName: OsName,
  settingsTarget: SettingsTarget | null,
): NotificationBannerModel | null {
  if (state === 'granted') return null;
  const appHost = hostKind !== 'browser';
  const textKeys = appHost ? [`notify.app.${state}_${osName}`, `notify.app.${state}`] : [`notify.${state}`];
  const target = appHost && state === 'denied' ? settingsTarget : null;
  return {
    textKeys,
    offerEnable: state === 'default',
    settings: target ? { target, labelKey: `notify.openSettings_${target.os}` } : null,
  };
}
