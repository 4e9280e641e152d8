import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createReminders, type BrowserNotificationLike, type ReminderScope } from '../../engine/reminders';
import { loadBridge, type HostKind, type OsName } from '../../host';
import { englishInterface } from './i18nSetup';
import { installFakeBridge, settle, type FakeBridge } from './fakes';

let bridge: FakeBridge;
let remove: () => void;

beforeAll(async () => {
  englishInterface();
  await loadBridge();
});
beforeEach(() => {
  ({ bridge, remove } = installFakeBridge());
  bridge.answers.set('show_notification', () => true);
});
afterEach(() => {
  remove();
  vi.useRealTimers();
});

function desktop(scope: ReminderScope = new EventTarget() as unknown as ReminderScope) {
  return createReminders({ hostKind: 'desktop', osName: 'linux', scope });
}

describe('desktop host', () => {
  it('attempts reminders until the host first answers, and shows nothing once it says denied', async () => {
    const reminders = desktop();
    expect(reminders.getPermissionState()).toBe('granted');
    reminders.showReminder('Time to move!', 'Next: Neck rolls');
    await settle();
    expect(bridge.calls.map((call) => [call.cmd, call.args])).toEqual([
      ['show_notification', { title: 'Time to move!', body: 'Next: Neck rolls' }],
    ]);

    bridge.answers.set('notification_permission', () => 'denied');
    const states: string[] = [];
    reminders.watchPermission((state) => states.push(state));
    await settle();
    expect(states).toEqual(['denied']);
    bridge.calls.length = 0;
    reminders.showReminder('Time to move!', 'Next: Neck rolls');
    await settle();
    expect(bridge.calls).toEqual([]);
  });

  it.each([
    [false, true],
    [null, true],
    [0, true],
    [true, false],
  ])('falls back to the notification plug-in when show_notification answers %s', async (answer, fallback) => {
    bridge.answers.set('show_notification', () => answer);
    desktop().showReminder('Time to move!', 'Next: Squats');
    await settle();
    const notify = bridge.calls.filter((call) => call.cmd === 'plugin:notification|notify');
    expect(notify.map((call) => call.args)).toEqual(fallback ? [{ options: { title: 'Time to move!', body: 'Next: Squats' } }] : []);
  });

  it('passes the reminder’s buttons to the host, and none to the fallback', async () => {
    bridge.answers.set('show_notification', () => false);
    const buttons = [
      { id: 'go' as const, label: 'Start break' },
      { id: 'snooze' as const, label: 'Snooze 5 min' },
    ];
    desktop().showReminder('Time to move!', 'Next: Squats', true, buttons);
    await settle();
    expect(bridge.calls.map((call) => [call.cmd, call.args])).toEqual([
      ['show_notification', { title: 'Time to move!', body: 'Next: Squats', actions: buttons }],
      ['plugin:notification|notify', { options: { title: 'Time to move!', body: 'Next: Squats' } }],
    ]);
  });

  it('has no fallback when show_notification fails', async () => {
    bridge.answers.set('show_notification', () => {
      throw 'native failure';
    });
    desktop().showReminder('Time to move!', 'Next: Squats');
    await settle();
    expect(bridge.commands()).toEqual(['show_notification']);
  });

  it('reads the permission again on every focus of the window until unsubscribed', async () => {
    const scope = new EventTarget() as unknown as ReminderScope;
    const reminders = desktop(scope);
    let answer = 'denied';
    bridge.answers.set('notification_permission', () => answer);
    const states: string[] = [];
    const unsubscribe = reminders.watchPermission((state) => states.push(state));
    await settle();
    answer = 'granted';
    (scope as unknown as EventTarget).dispatchEvent(new Event('focus'));
    await settle();
    expect(states).toEqual(['denied', 'granted']);
    expect(reminders.getPermissionState()).toBe('granted');
    unsubscribe();
    (scope as unknown as EventTarget).dispatchEvent(new Event('focus'));
    await settle();
    expect(bridge.commands().filter((cmd) => cmd === 'notification_permission')).toHaveLength(2);
  });

  it('keeps the cached permission and calls no listener when a query fails', async () => {
    const reminders = desktop();
    bridge.answers.set('notification_permission', () => {
      throw 'no answer';
    });
    const states: string[] = [];
    reminders.watchPermission((state) => states.push(state));
    await settle();
    expect(states).toEqual([]);
    expect(reminders.getPermissionState()).toBe('granted');
  });

  it('asks the host on request and caches the answer; an unknown answer reads as undecided', async () => {
    const reminders = desktop();
    bridge.answers.set('request_notification_permission', () => 'denied');
    await expect(reminders.requestPermission()).resolves.toBe('denied');
    expect(reminders.getPermissionState()).toBe('denied');
    bridge.answers.set('request_notification_permission', () => 'maybe');
    await expect(reminders.requestPermission()).resolves.toBe('default');
  });

  it('removes the reminder and opens the settings through the host', async () => {
    const reminders = desktop();
    reminders.closeReminder();
    reminders.openNotificationSettings('ms-settings:notifications');
    await settle();
    expect(bridge.calls.map((call) => [call.cmd, call.args])).toEqual([
      ['close_notification', {}],
      ['plugin:opener|open_url', { url: 'ms-settings:notifications' }],
    ]);
  });

  it('shows the test reminder ten seconds after the click', async () => {
    vi.useFakeTimers();
    desktop().showTestReminder();
    vi.advanceTimersByTime(9999);
    await settle();
    expect(bridge.calls).toEqual([]);
    vi.advanceTimersByTime(1);
    await settle();
    expect(bridge.calls.map((call) => call.args)).toEqual([
      { title: 'Notifications work', body: 'This is how Zentrel will call you to move.' },
    ]);
  });
});

describe('settings target', () => {
  const macUrl = 'x-apple.systempreferences:com.apple.Notifications-Settings.extension';
  it.each<[OsName, HostKind, string | null]>([
    ['macos', 'desktop', macUrl],
    ['macos', 'browser', macUrl],
    ['windows', 'browser', 'ms-settings:notifications'],
    ['ios', 'mobile', 'app-settings:notifications'],
    ['android', 'mobile', 'app-settings:notifications'],
    ['ios', 'browser', null],
    ['linux', 'desktop', null],
    ['other', 'desktop', null],
  ])('for %s on the %s host', (osName, hostKind, url) => {
    const target = createReminders({ hostKind, osName }).notificationSettingsTarget();
    expect(target).toEqual(url === null ? null : { os: osName, url });
  });
});

describe('plain browser', () => {
  class FakeNotification implements BrowserNotificationLike {
    static permission: NotificationPermission = 'granted';
    static shown: FakeNotification[] = [];
    static asked = 0;
    static requestPermission(): Promise<NotificationPermission> {
      FakeNotification.asked += 1;
      FakeNotification.permission = 'granted';
      return Promise.resolve('granted');
    }
    onclick: ((event: Event) => unknown) | null = null;
    closed = false;
    constructor(
      readonly title: string,
      readonly options?: NotificationOptions,
    ) {
      FakeNotification.shown.push(this);
    }
    close() {
      this.closed = true;
    }
  }

  function browser(secure = true) {
    FakeNotification.shown = [];
    FakeNotification.asked = 0;
    const permissionStatus = new EventTarget();
    const focus = vi.fn();
    const scope = Object.assign(new EventTarget(), {
      Notification: FakeNotification,
      isSecureContext: secure,
      focus,
      navigator: { permissions: { query: () => Promise.resolve(permissionStatus) } },
    }) as unknown as ReminderScope;
    return { reminders: createReminders({ hostKind: 'browser', osName: 'linux', scope }), scope, permissionStatus, focus };
  }

  it('shows one tagged notification at a time, with the icon, and a click focuses the window and closes it', () => {
    FakeNotification.permission = 'granted';
    const { reminders, focus } = browser();
    reminders.showReminder('Time to move!', 'Next: Squats');
    reminders.showReminder('Notifications work', 'Test', false);
    const [first, second] = FakeNotification.shown;
    expect(first.closed).toBe(true);
    expect(second.options).toEqual({ body: 'Test', tag: 'zentrel', requireInteraction: false, icon: '/icon-192.png' });
    second.onclick?.(new Event('click'));
    expect(focus).toHaveBeenCalled();
    expect(second.closed).toBe(true);
    expect(bridge.calls).toEqual([]);
  });

  it('is unsupported on a page that is not secure', () => {
    FakeNotification.permission = 'granted';
    const { reminders } = browser(false);
    expect(reminders.getPermissionState()).toBe('unsupported');
    reminders.showReminder('Time to move!', 'Next: Squats');
    expect(FakeNotification.shown).toEqual([]);
  });

  it('asks the browser only while undecided', async () => {
    FakeNotification.permission = 'default';
    const { reminders } = browser();
    await expect(reminders.requestPermission()).resolves.toBe('granted');
    await reminders.requestPermission();
    expect(FakeNotification.asked).toBe(1);
  });

  it('reports the permission at focus and at every change the browser reports', async () => {
    FakeNotification.permission = 'default';
    const { reminders, scope, permissionStatus } = browser();
    const states: string[] = [];
    const unsubscribe = reminders.watchPermission((state) => states.push(state));
    await settle();
    FakeNotification.permission = 'denied';
    permissionStatus.dispatchEvent(new Event('change'));
    FakeNotification.permission = 'granted';
    (scope as unknown as EventTarget).dispatchEvent(new Event('focus'));
    unsubscribe();
    permissionStatus.dispatchEvent(new Event('change'));
    expect(states).toEqual(['default', 'denied', 'granted']);
  });
});
