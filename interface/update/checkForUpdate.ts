// One update check for wherever the interface runs. It never rejects: a
// network, manifest or host failure reads as "no update", so the banner only
// ever appears for an offer that is really there.
import { hostKind as detectedHostKind, loadBridge as loadHostBridge, osName as detectedOsName, type HostKind } from '../host';
import { checkDesktopUpdate, type UpdaterBridge } from './desktopCheck';
import { checkMobileRelease, checkSiteBuild, type FetchLike } from './siteCheck';
import type { UpdateCheck, UpdateOffer } from './updateOffer';

export interface UpdateCheckEnvironment {
  hostKind: HostKind;
  osName: string;
  loadBridge: () => Promise<UpdaterBridge>;
  fetch: FetchLike;
  now: () => number;
  /** The version and build compiled into this interface. */
  appVersion: string;
  appBuild: string;
}

function defaultEnvironment(): UpdateCheckEnvironment {
  return {
    hostKind: detectedHostKind(),
    osName: detectedOsName(),
    loadBridge: loadHostBridge,
    fetch: (url, init) => globalThis.fetch(url, init),
    now: Date.now,
    appVersion: __APP_VERSION__,
    appBuild: __APP_BUILD__,
  };
}

function checkOnce(env: UpdateCheckEnvironment): Promise<UpdateOffer | null> {
  switch (env.hostKind) {
    case 'desktop':
      return checkDesktopUpdate(env.loadBridge);
    case 'browser':
      return checkSiteBuild(env.fetch, env.appBuild);
    case 'mobile':
      return checkMobileRelease({ fetchRecord: env.fetch, ownVersion: env.appVersion, osName: env.osName, now: env.now });
  }
}

/** A check over the given parts of the environment; the rest are the detected ones, read at each call. */
export function createUpdateCheck(overrides: Partial<UpdateCheckEnvironment> = {}): UpdateCheck {
  return async () => {
    try {
      return await checkOnce({ ...defaultEnvironment(), ...overrides });
    } catch {
      return null;
    }
  };
}

/** Resolves with what the check found, or null when there is no update or the check failed. */
export const checkForUpdate: UpdateCheck = createUpdateCheck();
