// Update checks that read a version record over the web instead of asking a
// host updater: the plain browser compares the site's build with its own, the
// mobile host looks for a newer Android release on the product site.
import type { LinkOffer, ReloadOffer } from './updateOffer';
import { isNewerVersion } from './versionOrder';

/** The product web site, which serves the mobile release record. */
export const PRODUCT_SITE = 'https://zentrel.app';

export const VERSION_RECORD_PATH = '/version.json';

/** What the checks use of a fetch response. */
export interface ResponseLike {
  ok: boolean;
  status: number;
  text(): Promise<string>;
}

export type FetchLike = (url: string, init?: RequestInit) => Promise<ResponseLike>;

function recordFields(value: unknown): Record<string, unknown> {
  return typeof value === 'object' && value !== null ? (value as Record<string, unknown>) : {};
}

/** The site's build, when it differs from `ownBuild`, as a reload offer. */
export async function checkSiteBuild(fetchRecord: FetchLike, ownBuild: string): Promise<ReloadOffer | null> {
  const response = await fetchRecord(VERSION_RECORD_PATH, { cache: 'no-store' });
  if (!response.ok) throw new Error(`version.json: ${response.status}`);
  const { build } = recordFields(JSON.parse(await response.text()));
  // A record without a build names nothing to reload into.
  if (typeof build !== 'string' || build === '' || build === ownBuild) return null;
  return { kind: 'reload', id: build };
}

// The address replaces the page, so only a web address may come from the record.
function downloadAddress(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  try {
    return new URL(value).protocol === 'https:' ? value : null;
  } catch {
    return null;
  }
}

export interface MobileCheckInput {
  fetchRecord: FetchLike;
  ownVersion: string;
  osName: string;
  now: () => number;
}

/** A newer Android release named by the product site's record, as a download link. */
export async function checkMobileRelease({ fetchRecord, ownVersion, osName, now }: MobileCheckInput): Promise<LinkOffer | null> {
  // The time parameter keeps caches on the way from answering with an old record.
  const response = await fetchRecord(`${PRODUCT_SITE}${VERSION_RECORD_PATH}?t=${now()}`);
  if (response.status !== 200) throw new Error(`version.json: ${response.status}`);
  const record = recordFields(JSON.parse(await response.text()));
  if (osName !== 'android') return null;
  const android = recordFields(record.android);
  const url = downloadAddress(android.url);
  if (typeof android.version !== 'string' || !url || !isNewerVersion(android.version, ownVersion)) return null;
  return { kind: 'link', id: android.version, url };
}
