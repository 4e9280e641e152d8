import { describe, expect, it } from 'vitest';
import { detectFinePointer, detectHostKind, detectOsName, type OsName } from '../../host/environment';
import { FakeBridge } from '../engine/fakes';

describe('osName', () => {
  it.each<[string, string, string | undefined, number, OsName]>([
    ['an iPhone', 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)', 'iPhone', 5, 'ios'],
    ['an iPad asking for the desktop site', 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)', 'MacIntel', 5, 'ios'],
    ['a Mac', 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)', 'MacIntel', 0, 'macos'],
    ['a Mac with one touch point reported', 'Mozilla/5.0 (Macintosh)', 'macOS', 1, 'macos'],
    ['an Android phone', 'Mozilla/5.0 (Linux; Android 14; Pixel 8)', 'Linux armv8l', 5, 'android'],
    ['Windows', 'Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'Win32', 0, 'windows'],
    ['this host on Linux', 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko)', 'Linux x86_64', 0, 'linux'],
    ['Linux without a reported platform', 'Mozilla/5.0 (X11; Linux x86_64)', undefined, 0, 'linux'],
    ['something else', 'Mozilla/5.0 (X11; FreeBSD amd64)', 'FreeBSD amd64', 0, 'other'],
  ])('is read for %s', (_name, userAgent, platform, maxTouchPoints, expected) => {
    expect(detectOsName({ userAgent, platform, maxTouchPoints })).toBe(expected);
  });
});

describe('host kind', () => {
  it.each([
    ['the host’s bridge global', { __ZENTREL__: new FakeBridge() }, 'desktop'],
    ['a global of another shape', { __ZENTREL__: { invoke: 1 } }, 'browser'],
    ['a mobile shell running natively', { Capacitor: { isNativePlatform: () => true } }, 'mobile'],
    ['a mobile shell’s web build', { Capacitor: { isNativePlatform: () => false } }, 'browser'],
    ['nothing', {}, 'browser'],
  ])('is decided by %s', (_name, scope, expected) => {
    expect(detectHostKind(scope)).toBe(expected);
  });
});

it.each([
  [{ matchMedia: (q: string) => ({ matches: q === '(pointer: fine)' }) }, true],
  [{ matchMedia: () => ({ matches: false }) }, false],
  [{}, false],
])('reads a fine pointer from the media query', (scope, expected) => {
  expect(detectFinePointer(scope)).toBe(expected);
});
