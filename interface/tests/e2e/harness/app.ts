// Opens the built interface in Chromium as the desktop host would show it: a
// fake host global that records every command and answers the permission
// commands as the test says, and a store seeded before the first load.
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';

export const CHROMIUM_PATH = '/usr/bin/chromium';
export const CHROMIUM_ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

/** Playwright gives every launch a new, empty user-data directory and removes it on close. */
export function launchBrowser(): Promise<Browser> {
  return chromium.launch({ executablePath: CHROMIUM_PATH, args: CHROMIUM_ARGS, headless: true });
}

export type PermissionAnswer = 'granted' | 'denied' | 'default';

export interface HostCall {
  cmd: string;
  args: Record<string, unknown>;
}

export interface OpenOptions {
  /** Raw texts under their keys, written before the first load only. */
  store?: Record<string, string>;
  /** What "notification_permission" answers. */
  permission?: PermissionAnswer;
  /** What "request_notification_permission" answers (and the permission from then on); defaults to `permission`. */
  requestAnswer?: PermissionAnswer;
  /** Answers of other commands by name; every command not named answers null. */
  answers?: Record<string, unknown>;
  viewport?: { width: number; height: number };
  colorScheme?: 'light' | 'dark';
  /** The system's preferred language. */
  locale?: string;
  /** The page's time zone; UTC unless a test says otherwise, so days begin at 04:00 UTC. */
  timezoneId?: string;
  /**
   * Reduced motion unless a test says otherwise: the pulsing alert ring would never
   * hold still for a click, and still pictures make comparable screenshots.
   */
  reducedMotion?: 'reduce' | 'no-preference';
  /** Holds the page's wall clock at this instant (epoch ms) from before the first load; `page.clock.setFixedTime` moves it. */
  clockAt?: number;
}

export interface OpenApp {
  page: Page;
  context: BrowserContext;
  /** Every host command so far in this page load, oldest first. */
  calls(): Promise<HostCall[]>;
  /** Waits until the host has received `cmd` at least `count` times; resolves with those calls. */
  waitForCalls(cmd: string, count?: number): Promise<HostCall[]>;
  /** The stored text under a key, or null. */
  stored(key: string): Promise<string | null>;
  setPermission(answer: PermissionAnswer): Promise<void>;
  close(): Promise<void>;
}

/** A stored JSON record. */
export const json = (value: unknown): string => JSON.stringify(value);

interface FakeHostConfig {
  permission: PermissionAnswer;
  requestAnswer: PermissionAnswer;
  answers: Record<string, unknown>;
  store: Record<string, string>;
}

interface FakeHostControl {
  calls: HostCall[];
  setPermission(answer: PermissionAnswer): void;
}

// Runs in the page before any of its scripts; serialised, so it refers to nothing outside.
function installFakeHost(config: FakeHostConfig): void {
  if (!sessionStorage.getItem('zt-test-seeded')) {
    sessionStorage.setItem('zt-test-seeded', '1');
    for (const [key, text] of Object.entries(config.store)) localStorage.setItem(key, text);
  }
  const calls: HostCall[] = [];
  let permission = config.permission;
  const listeners = new Map<string, (message: unknown) => void>();
  const answer = (cmd: string): unknown => {
    switch (cmd) {
      case 'notification_permission':
        return permission;
      case 'request_notification_permission':
        permission = config.requestAnswer;
        return permission;
      case 'show_notification':
        return true;
      default:
        return Object.hasOwn(config.answers, cmd) ? config.answers[cmd] : null;
    }
  };
  const host = {
    invoke(cmd: string, args: Record<string, unknown> = {}) {
      calls.push({ cmd, args: JSON.parse(JSON.stringify(args)) as Record<string, unknown> });
      return Promise.resolve(answer(cmd));
    },
    listen(id: string, callback: (message: unknown) => void) {
      listeners.set(id, callback);
    },
    unlisten(id: string) {
      listeners.delete(id);
    },
  };
  Object.defineProperty(window, '__ZENTREL__', { value: Object.freeze(host) });
  const control: FakeHostControl = {
    calls,
    setPermission(next) {
      permission = next;
    },
  };
  Object.defineProperty(window, '__fakeHost', { value: control });
}

type WithControl = { __fakeHost: FakeHostControl };

export async function openApp(browser: Browser, baseUrl: string, options: OpenOptions = {}): Promise<OpenApp> {
  const context = await browser.newContext({
    viewport: options.viewport ?? { width: 1200, height: 800 },
    colorScheme: options.colorScheme ?? 'light',
    locale: options.locale ?? 'en-US',
    timezoneId: options.timezoneId ?? 'UTC',
    reducedMotion: options.reducedMotion ?? 'reduce',
  });
  const page = await context.newPage();
  const permission = options.permission ?? 'granted';
  await page.addInitScript(installFakeHost, {
    permission,
    requestAnswer: options.requestAnswer ?? permission,
    answers: options.answers ?? {},
    store: options.store ?? {},
  } satisfies FakeHostConfig);
  if (options.clockAt !== undefined) {
    // Only the wall clock is held; timers and animation frames run as usual, so the
    // page's clicks and waits work, and moving the clock on shows the countdown move.
    await page.clock.setFixedTime(options.clockAt);
  }
  await page.goto(baseUrl);
  await page.locator('.app').waitFor();
  return {
    page,
    context,
    calls: () => page.evaluate(() => [...(window as unknown as WithControl).__fakeHost.calls]),
    waitForCalls: async (cmd, count = 1) => {
      // The bridge module loads on first use, so commands arrive a moment after the action.
      await page.waitForFunction(
        ([name, n]) => (window as unknown as WithControl).__fakeHost.calls.filter((call) => call.cmd === name).length >= n,
        [cmd, count] as const,
      );
      return page.evaluate((name) => (window as unknown as WithControl).__fakeHost.calls.filter((call) => call.cmd === name), cmd);
    },
    stored: (key) => page.evaluate((k) => localStorage.getItem(k), key),
    setPermission: (answer) => page.evaluate((a) => (window as unknown as WithControl).__fakeHost.setPermission(a), answer),
    close: () => context.close(),
  };
}
