import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CHANNEL_PREFIX } from '../../host/bridge';
import { createUpdateCheck } from '../../update/checkForUpdate';
import type { FetchLike, ResponseLike } from '../../update/siteCheck';
import { releaseOffer, type InstallOffer } from '../../update/updateOffer';
import { settle } from '../engine/fakes';
import { installFakeUpdater, type FakeUpdater } from './updateFakes';

describe('the desktop host', () => {
  let updater: FakeUpdater;
  let remove: () => void;
  const check = createUpdateCheck({ hostKind: 'desktop' });

  beforeEach(() => ({ updater, remove } = installFakeUpdater()));
  afterEach(() => remove());

  it('finds nothing when the updater answers null', async () => {
    await expect(check()).resolves.toBeNull();
    expect(updater.argsOf('plugin:updater|check')).toEqual([{}]);
  });

  it('offers the reported version, installs it with the check’s resource and then relaunches', async () => {
    updater.offered = '0.1.5';
    const offer = (await check()) as InstallOffer;
    expect(offer).toMatchObject({ kind: 'install', id: '0.1.5' });

    void offer.install();
    await settle();
    const [args] = updater.argsOf('plugin:updater|download_and_install');
    expect(args).toEqual({ onEvent: expect.stringMatching(new RegExp(`^${CHANNEL_PREFIX}`)), rid: 1 });
    // Progress events without a listener are harmless.
    updater.bridge.deliver(String(args?.onEvent).slice(CHANNEL_PREFIX.length), { event: 'Started', data: { contentLength: 10 } });
    expect(updater.bridge.commands()).not.toContain('plugin:process|restart');

    updater.download?.resolve(null);
    await settle();
    expect(updater.bridge.commands().at(-1)).toBe('plugin:process|restart');
  });

  it('rejects the install without relaunching when the download fails, and drops the channel', async () => {
    updater.offered = '0.1.5';
    const offer = (await check()) as InstallOffer;
    const installed = offer.install();
    updater.download?.reject('signature verification failed');
    await expect(installed).rejects.toBe('signature verification failed');
    expect(updater.bridge.commands()).not.toContain('plugin:process|restart');
    expect(updater.bridge.channels.size).toBe(0);
  });

  it('offers only a notice, released like an offer, for a copy the host will not replace', async () => {
    updater.offered = '0.1.5';
    updater.installable = false;
    const offer = await check();
    expect(offer).toEqual({ kind: 'managed', id: '0.1.5', release: expect.any(Function) });
    releaseOffer(offer);
    expect(updater.argsOf('plugin:resources|close')).toEqual([{ rid: 1 }]);
  });

  it('releases the host’s resource for the offer', async () => {
    updater.offered = '0.1.5';
    const offer = (await check()) as InstallOffer;
    offer.release?.();
    expect(updater.argsOf('plugin:resources|close')).toEqual([{ rid: 1 }]);
  });

  it.each([
    ['the updater rejects', () => ({ error: 'update endpoint did not respond with a successful status code' })],
    ['the answer has no version', () => ({ rid: 3 })],
    ['the answer has no resource id', () => ({ version: '0.1.5' })],
  ])('finds nothing, without rejecting, when %s', async (_case, answer) => {
    updater.bridge.answers.set('plugin:updater|check', () => {
      const value = answer();
      if ('error' in value) throw value.error;
      return value;
    });
    await expect(check()).resolves.toBeNull();
  });

  it('finds nothing when the bridge cannot be loaded', async () => {
    const failing = createUpdateCheck({ hostKind: 'desktop', loadBridge: () => Promise.reject(new Error('offline')) });
    await expect(failing()).resolves.toBeNull();
  });
});

function answer(status: number, body: string): ResponseLike {
  return { ok: status >= 200 && status < 300, status, text: () => Promise.resolve(body) };
}

function fakeFetch(status: number, body: unknown) {
  return vi.fn<FetchLike>(() => Promise.resolve(answer(status, typeof body === 'string' ? body : JSON.stringify(body))));
}

describe('the plain browser', () => {
  const browserCheck = (fetch: FetchLike) => createUpdateCheck({ hostKind: 'browser', fetch, appBuild: '7e94e2b' });

  it('reads the site’s version record past every cache', async () => {
    const fetch = fakeFetch(200, { version: '0.1.4', build: '7e94e2b' });
    await expect(browserCheck(fetch)()).resolves.toBeNull();
    expect(fetch).toHaveBeenCalledWith('/version.json', { cache: 'no-store' });
  });

  it('offers a reload into a build that differs from its own', async () => {
    const fetch = fakeFetch(200, { version: '0.1.4', build: 'a1b2c3d' });
    await expect(browserCheck(fetch)()).resolves.toEqual({ kind: 'reload', id: 'a1b2c3d' });
  });

  it.each([
    ['a status that is not a success', fakeFetch(404, 'Not found')],
    ['a body that is not JSON', fakeFetch(200, '<html>')],
    ['a record without a build', fakeFetch(200, { version: '0.1.5' })],
    ['a build that is not text', fakeFetch(200, { build: 7 })],
    ['a failed request', vi.fn<FetchLike>(() => Promise.reject(new TypeError('Failed to fetch')))],
  ])('finds nothing on %s', async (_case, fetch) => {
    await expect(browserCheck(fetch)()).resolves.toBeNull();
  });
});

describe('the mobile host', () => {
  const release = { version: '0.1.4', build: '7e94e2b', android: { version: '0.1.10', url: 'https://zentrel.app/downloads/zentrel.apk' } };
  const mobileCheck = (fetch: FetchLike, osName = 'android') =>
    createUpdateCheck({ hostKind: 'mobile', osName, fetch, appVersion: '0.1.4', now: () => 1700000000000 });

  it('asks the product site with the time, and offers a newer Android release as a link', async () => {
    const fetch = fakeFetch(200, release);
    await expect(mobileCheck(fetch)()).resolves.toEqual({ kind: 'link', id: '0.1.10', url: release.android.url });
    expect(fetch).toHaveBeenCalledWith('https://zentrel.app/version.json?t=1700000000000');
  });

  it.each([
    ['on another system', fakeFetch(200, release), 'ios'],
    ['for the same version', fakeFetch(200, { android: { ...release.android, version: '0.1.4' } }), 'android'],
    ['for an older version', fakeFetch(200, { android: { ...release.android, version: '0.1.3' } }), 'android'],
    ['without an Android entry', fakeFetch(200, { version: '0.2.0' }), 'android'],
    ['for an address that is not https', fakeFetch(200, { android: { version: '0.2.0', url: 'javascript:alert(1)' } }), 'android'],
    ['for an address that does not parse', fakeFetch(200, { android: { version: '0.2.0', url: 'zentrel.apk' } }), 'android'],
    ['on a status other than 200', fakeFetch(204, ''), 'android'],
    ['on a body that is not JSON', fakeFetch(200, 'oops'), 'android'],
  ])('finds nothing %s', async (_case, fetch, osName) => {
    await expect(mobileCheck(fetch, osName)()).resolves.toBeNull();
  });
});
