// Where the interface runs, decided once at start: the host kind, the
// operating system's name and whether the main pointer is a fine one.
import { hostBridgeGlobal } from './bridgeGlobal';

export type HostKind = 'desktop' | 'mobile' | 'browser';

export type OsName = 'ios' | 'macos' | 'android' | 'windows' | 'linux' | 'other';

/** What the detection reads from the page; every part may be missing. */
export interface PageFacts {
  userAgent?: string;
  /** The platform name the browser reports, where it offers one. */
  platform?: string;
  maxTouchPoints?: number;
}

type MobileShell = { Capacitor?: { isNativePlatform?: () => boolean } };

/** Desktop when the host's bridge global is present; mobile when the mobile shell says it runs natively. */
export function detectHostKind(scope: object = globalThis): HostKind {
  if (hostBridgeGlobal(scope)) return 'desktop';
  try {
    if ((scope as MobileShell).Capacitor?.isNativePlatform?.() === true) return 'mobile';
  } catch {
    // A broken mobile shell leaves a plain browser.
  }
  return 'browser';
}

/** The operating system from the user agent and the reported platform, tested in a fixed order. */
export function detectOsName({ userAgent = '', platform, maxTouchPoints = 0 }: PageFacts): OsName {
  const ua = userAgent.toLowerCase();
  const p = (platform || userAgent).toLowerCase();
  if (/iphone|ipad|ipod/.test(ua)) return 'ios';
  // iPads report a Mac platform; only they have touch points there.
  if (p.includes('mac')) return maxTouchPoints > 1 ? 'ios' : 'macos';
  if (ua.includes('android')) return 'android';
  if (p.includes('win')) return 'windows';
  if (p.includes('linux')) return 'linux';
  return 'other';
}

type NavigatorWithHints = Navigator & { userAgentData?: { platform?: string } };

export function pageFacts(): PageFacts {
  if (typeof navigator === 'undefined') return {};
  const nav = navigator as NavigatorWithHints;
  return {
    userAgent: nav.userAgent,
    platform: nav.userAgentData?.platform || nav.platform || undefined,
    maxTouchPoints: nav.maxTouchPoints,
  };
}

export function detectFinePointer(scope: { matchMedia?: (query: string) => { matches: boolean } } = globalThis): boolean {
  try {
    return scope.matchMedia?.('(pointer: fine)').matches ?? false;
  } catch {
    return false;
  }
}

let fixed: { hostKind: HostKind; osName: OsName; hasFinePointer: boolean } | null = null;

// Read on first use rather than at import, so merely importing touches nothing.
function environment() {
  fixed ??= { hostKind: detectHostKind(), osName: detectOsName(pageFacts()), hasFinePointer: detectFinePointer() };
  return fixed;
}

export const hostKind = (): HostKind => environment().hostKind;
export const osName = (): OsName => environment().osName;
export const hasFinePointer = (): boolean => environment().hasFinePointer;
/** True on the desktop and the mobile host. */
export const isAppHost = (): boolean => environment().hostKind !== 'browser';
