// The editor views as a user opens them, for the accessibility audit and for the pictures
// of tools/screenshots.
import type { Page } from 'playwright-core';

export const VIEWPORTS = {
  wide: { width: 1200, height: 800 },
  narrow: { width: 420, height: 760 },
} as const;

export interface Scene {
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

export const SCENES: Scene[] = [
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
