// What the banner says and offers for each permission, host and system; and the
// settings link.
import { h } from 'preact';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import type { PermissionState, SettingsTarget } from '../../../engine';
import type { HostKind, OsName } from '../../../host';
import { NotificationBanner, NotificationSettingsLink } from '../../../screens/main/NotificationBanner';
import { button, click, find, mount, startEnglish, unmountAll } from '../editorHarness';

beforeAll(() => startEnglish());
afterEach(() => unmountAll());

const MACOS: SettingsTarget = { os: 'macos', url: 'x-apple.systempreferences:com.apple.Notifications-Settings.extension' };

function banner(state: PermissionState, kind: HostKind, os: OsName, target: SettingsTarget | null) {
  const onEnable = vi.fn();
  const openSettings = vi.fn();
  const root = mount(h(NotificationBanner, { state, onEnable, openSettings, host: { kind, os, target } }));
  return { root, onEnable, openSettings };
}

describe('NotificationBanner', () => {
  it.each<[PermissionState, HostKind, OsName, SettingsTarget | null, string, string[]]>([
    [
      'denied',
      'desktop',
      'macos',
      MACOS,
      'Zentrel notifications are turned off in macOS. Open System Settings › Notifications › Zentrel and turn on Allow notifications.',
      ['Open macOS notification settings'],
    ],
    [
      'denied',
      'desktop',
      'linux',
      null,
      "Zentrel notifications are turned off in the system settings. Allow them there so you don't miss breaks.",
      [],
    ],
    [
      'default',
      'desktop',
      'macos',
      MACOS,
      "Notifications are off. With the Zentrel window minimized or behind others you won't know it's time to move.",
      ['Turn on notifications'],
    ],
    [
      'unsupported',
      'desktop',
      'linux',
      null,
      "The system doesn't let Zentrel show notifications, so only the sound will tell you about a break.",
      [],
    ],
    [
      'denied',
      'browser',
      'macos',
      MACOS,
      'Notifications from this site are blocked in the browser. Click the icon left of the site address and allow Notifications.',
      [],
    ],
  ])('%s on the %s host under %s', (state, kind, os, target, text, buttons) => {
    const { root } = banner(state, kind, os, target);
    const block = find(root, '.notify-banner');
    expect(block.getAttribute('role')).toBe('status');
    expect(find(block, 'p').textContent).toBe(text);
    expect([...block.querySelectorAll('button')].map((b) => b.textContent)).toEqual(buttons);
    expect(find(block, 'svg').getAttribute('aria-hidden')).toBe('true');
  });

  it('draws nothing once notifications are granted', () => {
    const { root } = banner('granted', 'desktop', 'macos', MACOS);
    expect(root.innerHTML).toBe('');
  });

  it('its buttons enable notifications or open the system settings', () => {
    const undecided = banner('default', 'desktop', 'linux', null);
    click(button(undecided.root, 'Turn on notifications'));
    expect(undecided.onEnable).toHaveBeenCalledOnce();

    const denied = banner('denied', 'desktop', 'macos', MACOS);
    click(button(denied.root, 'Open macOS notification settings'));
    expect(denied.openSettings).toHaveBeenCalledExactlyOnceWith(MACOS.url);
  });
});

describe('NotificationSettingsLink', () => {
  it('opens the settings instead of following the link, and is absent without a target', () => {
    const openSettings = vi.fn();
    const root = mount(h(NotificationSettingsLink, { target: { os: 'windows', url: 'ms-settings:notifications' }, openSettings }));
    const link = find<HTMLAnchorElement>(root, 'a');
    expect(link.textContent).toBe('Open Windows notification settings');
    expect(link.getAttribute('href')).toBe('ms-settings:notifications');
    const event = new MouseEvent('click', { bubbles: true, cancelable: true });
    link.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
    expect(openSettings).toHaveBeenCalledExactlyOnceWith('ms-settings:notifications');

    expect(mount(h(NotificationSettingsLink, { target: null, openSettings })).innerHTML).toBe('');
  });
});
