// Tells the user when break reminders cannot reach them, and offers the way out.
import type { JSX } from 'preact';
import {
  notificationBannerModel,
  notificationSettingsTarget,
  openNotificationSettings,
  type PermissionState,
  type SettingsTarget,
} from '../../engine';
import { hostKind, osName, type HostKind, type OsName } from '../../host';
import { translate } from '../../store/i18n';
import { BellOffIcon } from '../common/icons';

export interface NotificationBannerProps {
  state: PermissionState;
  onEnable: () => void;
  /** The host facts; the running interface's by default. */
  host?: { kind: HostKind; os: OsName; target: SettingsTarget | null };
  openSettings?: (url: string) => void;
}

export function NotificationBanner({ state, onEnable, host, openSettings = openNotificationSettings }: NotificationBannerProps) {
  const facts = host ?? { kind: hostKind(), os: osName(), target: notificationSettingsTarget() };
  const model = notificationBannerModel(state, facts.kind, facts.os, facts.target);
  if (!model) return null;
  const { settings } = model;
  return (
    <div class="notify-banner" role="status">
      <BellOffIcon />
      <p>{translate(model.textKeys)}</p>
      {model.offerEnable && (
        <button type="button" class="btn btn-primary btn-small" onClick={onEnable}>
          {translate('notify.enable')}
        </button>
      )}
      {settings && (
        <button type="button" class="btn btn-primary btn-small" onClick={() => openSettings(settings.target.url)}>
          {translate(settings.labelKey)}
        </button>
      )}
    </div>
  );
}

export interface NotificationSettingsLinkProps {
  target?: SettingsTarget | null;
  openSettings?: (url: string) => void;
}

/** A link to the system's notification settings, where the system has one; it opens them instead of navigating. */
export function NotificationSettingsLink({ target, openSettings = openNotificationSettings }: NotificationSettingsLinkProps) {
  const found = target === undefined ? notificationSettingsTarget() : target;
  if (!found) return null;
  const onClick = (event: JSX.TargetedMouseEvent<HTMLAnchorElement>) => {
    event.preventDefault();
    openSettings(found.url);
  };
  return (
    <a href={found.url} onClick={onClick}>
      {translate(`notify.openSettings_${found.os}`)}
    </a>
  );
}
