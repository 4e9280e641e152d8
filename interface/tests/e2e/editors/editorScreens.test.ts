// The settings popover, the set editor and the catalog browser in both
// appearances, wide and narrow, each audited with axe-core.
import type { Browser } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { json, launchBrowser, openApp } from '../harness/app';
import { SCENES, VIEWPORTS } from './editorScenes';
import { seriousAxeFindings } from './pageProbes';

let browser: Browser;

beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

describe('editor screens', { timeout: 120_000 }, () => {
  for (const scheme of ['light', 'dark'] as const) {
    for (const [size, viewport] of Object.entries(VIEWPORTS)) {
      it(`${scheme}, ${size}: no serious accessibility finding`, async () => {
        const findings: Record<string, unknown> = {};
        for (const scene of SCENES) {
          const app = await openApp(browser, inject('baseUrl'), {
            viewport,
            colorScheme: scheme,
            store: { 'zt.settings': json({ group: 'back_day' }) },
          });
          try {
            await scene.show(app.page);
            // Let the pop-in animations finish: colours in mid-fade are not the ones to audit.
            await app.page.waitForTimeout(400);
            const serious = await seriousAxeFindings(app.page, scene.scope);
            if (serious.length > 0) findings[scene.name] = serious;
          } finally {
            await app.close();
          }
        }
        expect(findings).toEqual({});
      });
    }
  }
});
