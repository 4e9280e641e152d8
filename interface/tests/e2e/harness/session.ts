// One browser per test file, one context per opened page, closed after each test.
import type { Browser } from 'playwright-core';
import { afterAll, afterEach, beforeAll, inject } from 'vitest';
import { launchBrowser, openApp, type OpenApp, type OpenOptions } from './app';

export interface BrowserSession {
  open(options?: OpenOptions): Promise<OpenApp>;
}

/** Call at the top of a test file. */
export function browserSession(defaults: OpenOptions = {}): BrowserSession {
  let browser: Browser | undefined;
  let opened: OpenApp[] = [];
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterEach(async () => {
    await Promise.all(opened.map((app) => app.close()));
    opened = [];
  });
  afterAll(async () => {
    await browser?.close();
  });
  return {
    async open(options = {}) {
      if (!browser) throw new Error('the browser is not running: open pages inside tests only');
      const app = await openApp(browser, inject('baseUrl'), { ...defaults, ...options });
      opened.push(app);
      return app;
    },
  };
}
