// Pictures of the settings popover, the set editor and the catalog browser in
// both appearances, wide and narrow, each audited with axe-core.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { json, launchBrowser, openApp } from '../harness/app';
import { seriousAxeFindings, shotPath } from './pageProbes';

let browser: Browser;

beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

const VIEWPORTS = {
  wide: { width: 1200, height: 800 },
  narrow: { width: 420, height: 760 },
} as const;

interface Scene {
  name: string;
  /** The element the audit covers. */
  scope: string;
  show: (page: Page) => Promise<void>;
}

async function openCopyOfBackDay(page: Page): Promise<void> {
  await page.getByRole('button', { name: 'Copy: Back, all day' }).click();
  await page.locator('dialog.modal .draft-item').first().waitFor();
}

async function openCatalog(page: Page): Promise<void> {
  await openCopyOfBackDay(page);
  await page.getByRole('button', { name: 'From catalog' }).click();
  await page.locator('dialog.catalog .picker-item').first().waitFor();
  await page.locator('dialog.catalog .catalog-side').getByRole('button', { name: 'Abs and core', exact: true }).click();
}

const SCENES: Scene[] = [
  {
    name: 'settings-popover',
    scope: '.timer-settings',
    show: async (page) => {
      await page.getByRole('button', { name: 'Settings', exact: true }).click();
      await page.locator('.settings-popover').waitFor();
    },
  },
  { name: 'set-editor', scope: 'dialog.modal', show: openCopyOfBackDay },
  { name: 'catalog-list', scope: 'dialog.catalog', show: openCatalog },
  {
    name: 'catalog-card',
    scope: 'dialog.catalog',
    show: async (page) => {
      await openCatalog(page);
      await page.locator('dialog.catalog .picker-item', { hasText: /^Plank/ }).first().click();
    },
  },
  {
    name: 'exercise-editor',
    scope: 'dialog.exercise-editor',
    show: async (page) => {
      await openCatalog(page);
      await page.locator('dialog.catalog .picker-item', { hasText: /^Plank/ }).first().click();
      await page.locator('dialog.catalog .catalog-card-footer').getByRole('button', { name: 'Edit' }).click();
      await page.locator('dialog.exercise-editor').waitFor();
    },
  },
];

describe('editor screens', { timeout: 120_000 }, () => {
  for (const scheme of ['light', 'dark'] as const) {
    for (const [size, viewport] of Object.entries(VIEWPORTS)) {
      it(`${scheme}, ${size}: pictures and no serious accessibility finding`, async () => {
        const findings: Record<string, unknown> = {};
        for (const scene of SCENES) {
          const app = await openApp(browser, inject('baseUrl'), {
            viewport,
            colorScheme: scheme,
            store: { 'zt.settings': json({ group: 'back_day' }) },
          });
          try {
            await scene.show(app.page);
            // Let the pop-in animations finish before the picture.
            await app.page.waitForTimeout(400);
            await app.page.screenshot({ path: shotPath(`${scene.name}-${scheme}-${size}.png`) });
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
