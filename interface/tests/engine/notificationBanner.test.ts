import { describe, expect, it } from 'vitest';
import { notificationBannerModel } from '../../engine/notificationBanner';
import type { SettingsTarget } from '../../engine/reminders';

const mac: SettingsTarget = { os: 'macos', url: 'x-apple.systempreferences:com.apple.Notifications-Settings.extension' };

describe('notification banner', () => {
  it('says nothing while notifications are granted', () => {
    expect(notificationBannerModel('granted', 'desktop', 'macos', mac)).toBeNull();
  });

  it.each([
    ['denied on macOS', 'denied', 'macos', mac, ['notify.app.denied_macos', 'notify.app.denied'], false, 'notify.openSettings_macos'],
    ['undecided on macOS', 'default', 'macos', mac, ['notify.app.default_macos', 'notify.app.default'], true, null],
    ['denied on Linux', 'denied', 'linux', null, ['notify.app.denied_linux', 'notify.app.denied'], false, null],
  ] as const)('on the desktop host, %s', (_name, state, os, target, textKeys, offerEnable, labelKey) => {
    const model = notificationBannerModel(state, 'desktop', os, target);
    expect(model).toMatchObject({ textKeys, offerEnable });
    expect(model?.settings?.labelKey ?? null).toBe(labelKey);
  });

  it('uses the browser texts and no settings button in a plain browser', () => {
    expect(notificationBannerModel('denied', 'browser', 'macos', mac)).toEqual({
      textKeys: ['notify.denied'],
      offerEnable: false,
      settings: null,
    });
  });
});
