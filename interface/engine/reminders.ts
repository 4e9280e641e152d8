// The interface's side of notifications: the permission as the interface sees
// it, the break reminder, and the way to the system's notification settings.
// The desktop host is reached through its host commands; a plain browser uses
// its own notifications, so the interface also works in a browser tab.
import {
  hostKind as detectedHostKind,
  loadBridge as loadHostBridge,
  osName as detectedOsName,
  type BridgeModule,
  type HostKind,
  type OsName,
} from '../host';
import { translate as interfaceTranslate } from '../store/i18n';

export type PermissionState = 'granted' | 'denied' | 'default' | 'unsupported';

/** Where the system's notification settings open. */
export interface SettingsTarget {
  os: OsName;
  url: string;
}

const SETTINGS_URLS: Partial<Record<OsName, string>> = {
  macos: 'x-apple.systempreferences:com.apple.Notifications-Settings.extension',
  windows: 'ms-settings:notifications',
};
const MOBILE_SETTINGS_URL = 'app-settings:notifications';

/** The browser notification's tag, so a new reminder replaces the old one. */
export const BROWSER_TAG = 'zentrel';
export const BROWSER_ICON = '/icon-192.png';
/** The test reminder comes this long after the click, so the user can switch away first. */
export const TEST_REMINDER_DELAY_MS = 10000;

/** A button of the desktop reminder, where the notification server offers buttons. */
export interface ReminderButton {
  id: 'go' | 'snooze';
  label: string;
}

export interface BrowserNotificationLike {
  onclick: ((event: Event) => unknown) | null;
  close(): void;
}

export interface BrowserNotificationClass {
  readonly permission: NotificationPermission;
  requestPermission(): Promise<NotificationPermission>;
  new (title: string, options?: NotificationOptions): BrowserNotificationLike;
}

interface PermissionStatusLike {
  addEventListener(type: 'change', listener: () => void): void;
  removeEventListener(type: 'change', listener: () => void): void;
}

/** What the reminders use of the window. */
export interface ReminderScope {
  Notification?: BrowserNotificationClass;
  isSecureContext?: boolean;
  focus?(): void;
  addEventListener(type: 'focus', listener: () => void): void;
  removeEventListener(type: 'focus', listener: () => void): void;
  location?: { assign(url: string): void };
  navigator?: { permissions?: { query(descriptor: { name: 'notifications' }): Promise<PermissionStatusLike> } };
}

export interface ReminderEnvironment {
  hostKind: HostKind;
  osName: OsName;
  loadBridge?: () => Promise<Pick<BridgeModule, 'invoke'>>;
  scope?: ReminderScope;
  translate?: (key: string) => string;
}

export interface Reminders {
  /** The permission now; on the app hosts the cached answer of the last host query. */
  getPermissionState(): PermissionState;
  /** Asks for the permission (the system prompt, where undecided) and resolves with the state after. */
  requestPermission(): Promise<PermissionState>;
  /** Reports the permission now and at every focus of the window; returns the unsubscribe. */
  watchPermission(listener: (state: PermissionState) => void): () => void;
  /** Shows the reminder when the permission is granted; never waits for the host. The buttons reach only the desktop host. */
  showReminder(title: string, body: string, requireInteraction?: boolean, buttons?: readonly ReminderButton[]): void;
  closeReminder(): void;
  notificationSettingsTarget(): SettingsTarget | null;
  openNotificationSettings(url: string): void;
  /** The test reminder, shown after `TEST_REMINDER_DELAY_MS`; returns the cancel. */
  showTestReminder(): () => void;
}

function permissionFrom(answer: unknown): PermissionState {
  return answer === 'granted' || answer === 'denied' ? answer : 'default';
}

const ignore = () => {};

export function createReminders({
  hostKind,
  osName,
  loadBridge = loadHostBridge,
  scope = globalThis as unknown as ReminderScope,
  translate = interfaceTranslate,
}: ReminderEnvironment): Reminders {
  // Reminders are attempted until the host's first answer says otherwise.
  let cachedPermission: PermissionState = 'granted';
  let browserNotification: BrowserNotificationLike | null = null;

  const call = (cmd: string, args?: Record<string, unknown>): Promise<unknown> =>
    loadBridge().then(({ invoke }) => invoke(cmd, args));

  // A failed host query rejects; the cached permission then stays as it was.
  const hostQuery = (cmd: 'notification_permission' | 'request_notification_permission'): Promise<PermissionState> => {
    if (hostKind !== 'desktop') return Promise.resolve(cachedPermission);
    return call(cmd).then((answer) => {
      cachedPermission = permissionFrom(answer);
      return cachedPermission;
    });
  };

  const browserPermission = (): PermissionState =>
    scope.Notification && scope.isSecureContext ? scope.Notification.permission : 'unsupported';

  const getPermissionState = (): PermissionState => (hostKind === 'browser' ? browserPermission() : cachedPermission);

  const closeReminder = (): void => {
    if (hostKind === 'desktop') call('close_notification').catch(ignore);
    browserNotification?.close();
    browserNotification = null;
  };

  const showReminder = (title: string, body: string, requireInteraction = true, buttons?: readonly ReminderButton[]): void => {
    if (getPermissionState() !== 'granted') return;
    if (hostKind === 'desktop') {
      call('show_notification', buttons?.length ? { title, body, actions: buttons.map(({ id, label }) => ({ id, label })) } : { title, body })
        .then((shown) => {
          if (!shown) return call('plugin:notification|notify', { options: { title, body } });
        })
        .catch(ignore);
      return;
    }
    if (hostKind !== 'browser' || !scope.Notification) return;
    closeReminder();
    const notification = new scope.Notification(title, { body, tag: BROWSER_TAG, requireInteraction, icon: BROWSER_ICON });
    notification.onclick = () => {
      scope.focus?.();
      notification.close();
    };
    browserNotification = notification;
  };

  return {
    getPermissionState,

    requestPermission: async () => {
      if (hostKind !== 'browser') return hostQuery('request_notification_permission');
      if (getPermissionState() === 'default') await scope.Notification?.requestPermission();
      return getPermissionState();
    },

    watchPermission: (listener) => {
      if (hostKind !== 'browser') {
        const query = () => {
          hostQuery('notification_permission').then(listener, ignore);
        };
        query();
        scope.addEventListener('focus', query);
        return () => scope.removeEventListener('focus', query);
      }
      const report = () => listener(browserPermission());
      report();
      scope.addEventListener('focus', report);
      let status: PermissionStatusLike | null = null;
      let stopped = false;
      scope.navigator?.permissions
        ?.query({ name: 'notifications' })
        .then((answer) => {
          if (stopped) return;
          status = answer;
          status.addEventListener('change', report);
        })
        .catch(ignore);
      return () => {
        stopped = true;
        scope.removeEventListener('focus', report);
        status?.removeEventListener('change', report);
      };
    },

    showReminder,
    closeReminder,

    notificationSettingsTarget: () => {
      const url = SETTINGS_URLS[osName] ?? (hostKind === 'mobile' && (osName === 'ios' || osName === 'android') ? MOBILE_SETTINGS_URL : undefined);
      return url ? { os: osName, url } : null;
    },

    openNotificationSettings: (url) => {
      if (hostKind === 'desktop') call('plugin:opener|open_url', { url }).catch(ignore);
      else if (hostKind === 'browser') scope.location?.assign(url);
    },

    showTestReminder: () => {
      const timer = setTimeout(
        () => showReminder(translate('notify.testTitle'), translate('notify.testBody'), false),
        TEST_REMINDER_DELAY_MS,
      );
      return () => clearTimeout(timer);
    },
  };
}

let defaultReminders: Reminders | null = null;

/** The reminders of the running interface, made on first use for the host it runs in. */
export function reminders(): Reminders {
  defaultReminders ??= createReminders({ hostKind: detectedHostKind(), osName: detectedOsName() });
  return defaultReminders;
}

export const getPermissionState = (): PermissionState => reminders().getPermissionState();
export const requestPermission = (): Promise<PermissionState> => reminders().requestPermission();
export const watchPermission = (listener: (state: PermissionState) => void): (() => void) =>
  reminders().watchPermission(listener);
export const showReminder = (title: string, body: string, requireInteraction = true): void =>
  reminders().showReminder(title, body, requireInteraction);
export const closeReminder = (): void => reminders().closeReminder();
export const notificationSettingsTarget = (): SettingsTarget | null => reminders().notificationSettingsTarget();
export const openNotificationSettings = (url: string): void => reminders().openNotificationSettings(url);
