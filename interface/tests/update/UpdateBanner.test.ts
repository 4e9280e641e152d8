import { h } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import * as hostBridge from '../../host/bridge';
import { setLanguage } from '../../store/i18n';
import { LocalStore } from '../../store/localStore';
import { UPDATE_CHECK_INTERVAL_MS } from '../../update/bannerContent';
import { createUpdateCheck } from '../../update/checkForUpdate';
import type { UpdateOffer } from '../../update/updateOffer';
import { UpdateBanner, type UpdateBannerProps } from '../../update/UpdateBanner';
import type { PageNavigation } from '../../update/useUpdateBanner';
import { MemoryStorage } from '../store/fakeStorage';
import { click, mount, startEnglish, unmountAll } from '../screens/editorHarness';
import { advance, deferred, flush, installFakeUpdater, type FakeUpdater } from './updateFakes';
import { loadLanguage } from '../../languagePacks/load';

// Russian texts come as a chunk of their own; these tests read them.
beforeAll(() => loadLanguage('ru'));

const SIX_HOURS = 6 * 60 * 60 * 1000;
const NEW_VERSION = 'A new version of Zentrel is out.';
const FAILED = "Couldn't update. Please try again later.";

beforeAll(() => startEnglish());

let updater: FakeUpdater;
let remove: () => void;

beforeEach(() => {
  vi.useFakeTimers();
  ({ updater, remove } = installFakeUpdater());
});
afterEach(() => {
  unmountAll();
  remove();
  vi.useRealTimers();
});

// The bridge module at hand, so that answers arrive within a few promise turns.
const desktopCheck = createUpdateCheck({ hostKind: 'desktop', loadBridge: () => Promise.resolve(hostBridge) });

/** The banner on the desktop host, over the given local storage. */
async function showBanner(storage = new MemoryStorage(), props: UpdateBannerProps = {}) {
  const store = new LocalStore(storage);
  const Screen = () => h(UpdateBanner, { check: desktopCheck, store, ...props });
  const root = mount(h(Screen, {}));
  await flush();
  return { root, storage };
}

function view(root: HTMLElement) {
  const banner = root.querySelector<HTMLElement>('.update-banner');
  const action = banner?.querySelector<HTMLButtonElement>('.btn') ?? null;
  return {
    banner,
    text: banner?.querySelector('p')?.textContent,
    label: action?.textContent,
    disabled: action?.disabled,
    action,
    closer: banner?.querySelector<HTMLButtonElement>('.update-close') ?? null,
  };
}

async function press(root: HTMLElement) {
  const { action } = view(root);
  if (!action) throw new Error('no action button');
  click(action);
  await flush();
}

describe('checks', () => {
  it('run at start and every six hours, and show nothing while the version is the same', async () => {
    const { root } = await showBanner();
    expect(updater.checks()).toBe(1);
    expect(root.innerHTML).toBe('');

    await advance(SIX_HOURS - 1);
    expect(updater.checks()).toBe(1);
    await advance(1);
    expect(updater.checks()).toBe(2);
    expect(root.innerHTML).toBe('');
    expect(UPDATE_CHECK_INTERVAL_MS).toBe(21600000);
  });

  it('hide a shown banner when a later check finds nothing or fails', async () => {
    updater.offered = '0.1.5';
    const { root } = await showBanner();
    expect(view(root).banner).not.toBeNull();

    updater.offered = { error: 'update endpoint did not respond with a successful status code' };
    await advance(SIX_HOURS);
    expect(root.innerHTML).toBe('');

    updater.offered = '0.1.5';
    await advance(SIX_HOURS);
    expect(view(root).text).toBe(NEW_VERSION);
    updater.offered = null;
    await advance(SIX_HOURS);
    expect(root.innerHTML).toBe('');
  });

  it('stop with the banner, and a result that arrives afterwards is ignored', async () => {
    const answer = deferred();
    updater.bridge.answers.set('plugin:updater|check', () => answer.promise);
    const { root } = await showBanner();
    unmountAll();
    answer.resolve({ rid: 9, currentVersion: '0.1.4', version: '0.1.5', date: null, body: null, installable: true });
    await flush();
    await advance(3 * SIX_HOURS);
    expect(updater.checks()).toBe(1);
    expect(root.innerHTML).toBe('');
    // The host may let go of what it kept for the late offer.
    expect(updater.argsOf('plugin:resources|close')).toEqual([{ rid: 9 }]);
  });
});

describe('content', () => {
  it('shows the icon, the text, the Update button and the close button', async () => {
    updater.offered = '0.1.5';
    const { root } = await showBanner();
    const { banner, text, label, disabled, closer } = view(root);
    expect(banner?.className).toBe('notify-banner update-banner');
    expect(banner?.getAttribute('role')).toBe('status');
    const icon = banner?.querySelector('svg');
    expect([icon?.getAttribute('width'), icon?.getAttribute('viewBox'), icon?.getAttribute('aria-hidden')]).toEqual(['22', '0 0 24 24', 'true']);
    expect([text, label, disabled]).toEqual([NEW_VERSION, 'Update', false]);
    expect(view(root).action?.className).toBe('btn btn-primary btn-small');
    expect(closer?.textContent).toBe('×');
    expect(closer?.getAttribute('aria-label')).toBe('Hide until the next version');
    expect(closer?.getAttribute('data-tip')).toBe('Hide until the next version');
  });

  it('speaks the language the user switches to', async () => {
    updater.offered = '0.1.5';
    const { root } = await showBanner();
    act(() => setLanguage('ru'));
    try {
      expect([view(root).text, view(root).label]).toEqual(['Вышла новая версия Zentrel.', 'Обновить']);
    } finally {
      act(() => setLanguage('en'));
    }
  });
});

describe('a copy the package manager updates', () => {
  const MANAGED = "A new version of Zentrel is available from your system's package manager.";

  it('says where the new version comes from, with no Update button, and can be hidden', async () => {
    updater.offered = '0.1.5';
    updater.installable = false;
    const { root, storage } = await showBanner();
    expect(view(root)).toMatchObject({ text: MANAGED, action: null });
    act(() => setLanguage('ru'));
    try {
      expect(view(root).text).toBe('Новая версия Zentrel доступна в менеджере пакетов вашей системы.');
    } finally {
      act(() => setLanguage('en'));
    }

    click(view(root).closer as HTMLButtonElement);
    expect(root.innerHTML).toBe('');
    expect(storage.getItem('zt.updateDismissed')).toBe('0.1.5');
    expect(updater.argsOf('plugin:resources|close')).toEqual([{ rid: 1 }]);
    expect(updater.bridge.commands()).not.toContain('plugin:updater|download_and_install');
  });
});

describe('hiding', () => {
  it('keeps 0.1.5 hidden at every later check and after a restart, and shows 0.1.6 again', async () => {
    updater.offered = '0.1.5';
    const { root, storage } = await showBanner();
    click(view(root).closer as HTMLButtonElement);
    expect(root.innerHTML).toBe('');
    // The bare id, not JSON.
    expect(storage.getItem('zt.updateDismissed')).toBe('0.1.5');

    await advance(SIX_HOURS);
    expect(updater.checks()).toBe(2);
    expect(root.innerHTML).toBe('');

    unmountAll();
    const restarted = (await showBanner(storage)).root;
    expect(updater.checks()).toBe(3);
    expect(restarted.innerHTML).toBe('');

    updater.offered = '0.1.6';
    await advance(SIX_HOURS);
    expect(view(restarted).text).toBe(NEW_VERSION);
    expect(storage.getItem('zt.updateDismissed')).toBe('0.1.5');
  });

  it('is not remembered when the storage refuses, and the banner still goes away', async () => {
    const storage = new MemoryStorage();
    storage.setItem = () => {
      throw new DOMException('full', 'QuotaExceededError');
    };
    updater.offered = '0.1.5';
    const { root } = await showBanner(storage);
    click(view(root).closer as HTMLButtonElement);
    expect(root.innerHTML).toBe('');
    await advance(SIX_HOURS);
    expect(view(root).text).toBe(NEW_VERSION);
  });
});

describe('Update', () => {
  it('with the server gone shows the failed text at once, without a download', async () => {
    updater.offered = '0.1.5';
    const { root } = await showBanner();
    updater.offered = { error: 'error sending request: connection refused' };
    await press(root);

    expect(view(root)).toMatchObject({ text: FAILED, label: 'Update', disabled: false });
    expect(view(root).closer).not.toBeNull();
    expect(updater.bridge.commands()).not.toContain('plugin:updater|download_and_install');
  });

  it('while installing hides the close button and reads "Updating…", then relaunches into the version checked at the press', async () => {
    updater.offered = '0.1.5';
    const { root } = await showBanner();
    updater.offered = '0.1.6';
    await press(root);

    expect(view(root)).toMatchObject({ text: NEW_VERSION, label: 'Updating…', disabled: true, closer: null });
    // The version found at the press (rid 2) is installed; the one shown before is let go.
    expect(updater.argsOf('plugin:updater|download_and_install')).toEqual([{ onEvent: expect.any(String), rid: 2 }]);
    expect(updater.argsOf('plugin:resources|close')).toEqual([{ rid: 1 }]);

    updater.download?.resolve(null);
    await flush();
    expect(updater.bridge.commands().at(-1)).toBe('plugin:process|restart');
  });

  it('shows the failed text when the download or install fails, and the next press clears it', async () => {
    updater.offered = '0.1.5';
    const { root } = await showBanner();
    await press(root);
    updater.download?.reject('signature verification failed');
    await flush();
    expect(view(root)).toMatchObject({ text: FAILED, label: 'Update', disabled: false });
    expect(view(root).closer).not.toBeNull();
    expect(updater.bridge.commands()).not.toContain('plugin:process|restart');

    updater.download = null;
    await press(root);
    expect(view(root)).toMatchObject({ text: NEW_VERSION, label: 'Updating…' });
  });

  it('keeps the failed text through later checks until the next press', async () => {
    updater.offered = '0.1.5';
    const { root } = await showBanner();
    updater.offered = null;
    await press(root);
    expect(view(root).text).toBe(FAILED);

    await advance(SIX_HOURS);
    expect(root.innerHTML).toBe('');
    updater.offered = '0.1.6';
    await advance(SIX_HOURS);
    expect(view(root).text).toBe(FAILED);
  });

  it('goes on installing when a periodic check replaces the offer meanwhile', async () => {
    updater.offered = '0.1.5';
    const { root } = await showBanner();
    await press(root);
    updater.offered = '0.1.7';
    await advance(SIX_HOURS);
    expect(view(root)).toMatchObject({ label: 'Updating…', disabled: true });
    // The offer being installed keeps its resource on the host.
    expect(updater.argsOf('plugin:resources|close')).toEqual([{ rid: 1 }]);

    updater.download?.reject('download interrupted');
    await flush();
    expect(view(root)).toMatchObject({ text: FAILED, label: 'Update' });
    expect(updater.argsOf('plugin:resources|close')).toEqual([{ rid: 1 }, { rid: 2 }]);
  });
});

describe('the other hosts', () => {
  function fakePage() {
    return { reload: vi.fn<PageNavigation['reload']>(), assign: vi.fn<PageNavigation['assign']>() };
  }

  it('offers a newer site build with a Reload button that reloads without checking again', async () => {
    const check = vi.fn(() => Promise.resolve<UpdateOffer | null>({ kind: 'reload', id: 'a1b2c3d' }));
    const page = fakePage();
    const { root } = await showBanner(new MemoryStorage(), { check, page });
    expect([view(root).text, view(root).label]).toEqual(['The site has been updated. Reload the page to get the new version.', 'Reload']);
    await press(root);
    expect(page.reload).toHaveBeenCalledTimes(1);
    expect(check).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['android', 'Download'],
    ['ios', 'Open App Store'],
    ['windows', 'Download'],
  ])('labels a download link on %s "%s"', async (osName, label) => {
    const check = () => Promise.resolve<UpdateOffer | null>({ kind: 'link', id: '0.1.10', url: 'https://zentrel.app/a.apk' });
    const { root } = await showBanner(new MemoryStorage(), { check, osName, page: fakePage() });
    expect(view(root).label).toBe(label);
  });

  it('opens the link found by the check at the press in place of the page', async () => {
    const check = vi
      .fn<() => Promise<UpdateOffer | null>>()
      .mockResolvedValueOnce({ kind: 'link', id: '0.1.10', url: 'https://zentrel.app/a.apk' })
      .mockResolvedValueOnce({ kind: 'link', id: '0.1.11', url: 'https://zentrel.app/b.apk' });
    const page = fakePage();
    const { root } = await showBanner(new MemoryStorage(), { check, osName: 'android', page });
    await press(root);
    expect(page.assign).toHaveBeenCalledWith('https://zentrel.app/b.apk');
    expect(view(root)).toMatchObject({ label: 'Download', disabled: false });
  });
});
