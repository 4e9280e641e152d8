// Pictures of the main screen for a person to look at, in the alert and while
// exercising, wide and narrow, light and dark; with the layout facts of each
// size checked on the way.
import { mkdir } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { json } from './harness/app';
import { done, MINUTE, NOW, settings, stats, timer } from './harness/records';
import { browserSession } from './harness/session';

const OUT = fileURLToPath(new URL('../../test-results/screens/', import.meta.url));

const { open } = browserSession({ clockAt: NOW });

beforeAll(async () => {
  await mkdir(OUT, { recursive: true });
});

const SIZES = [
  { width: 1200, height: 800 },
  { width: 420, height: 560 },
] as const;
const THEMES = ['light', 'dark'] as const;

const PROGRESS = stats([done('neck_rolls', NOW - 3 * 60 * MINUTE), done('shoulder_rolls', NOW - 2 * 60 * MINUTE), done('shoulder_rolls', NOW - 60 * MINUTE)]);

const PHASES = {
  alert: { ...timer({ phase: 'alert', endsAt: null, durationMs: 0 }), 'zt.currentExercise': json('standing_stretch') },
  exercising: {
    ...timer({ phase: 'exercising', endsAt: NOW + 72_000, durationMs: 120_000, step: 0 }),
    'zt.currentExercise': json('standing_stretch'),
  },
} as const;

async function box(page: Page, selector: string) {
  const found = await page.locator(selector).first().boundingBox();
  if (!found) throw new Error(`${selector} is not drawn`);
  return found;
}

async function fontsReady(page: Page): Promise<void> {
  await page.evaluate(() => document.fonts.ready.then(() => undefined));
}

describe.each(Object.keys(PHASES) as (keyof typeof PHASES)[])('%s', (phase) => {
  it.each(SIZES.flatMap((size) => THEMES.map((theme) => [`${size.width} × ${size.height}, ${theme}`, { ...size, theme }] as const)))(
    '%s',
    async (_name, { width, height, theme }) => {
      const { page } = await open({
        viewport: { width, height },
        store: { ...PHASES[phase], ...PROGRESS, ...settings({ theme }) },
      });
      await page.locator(`.ring.ring-${phase}`).waitFor();
      await fontsReady(page);
      const wide = width > 820;
      const sidebar = await box(page, '.sidebar');
      const stage = await box(page, '.stage');
      if (wide) {
        expect(sidebar.width).toBe(340);
        expect(stage.x).toBe(sidebar.x + 340 + 24);
      } else {
        // One column, the stage first.
        expect(stage.y).toBeLessThan(sidebar.y);
        expect(stage.width).toBe(sidebar.width);
        expect(await page.locator('.brand-tagline').isVisible()).toBe(false);
      }
      if (phase === 'alert') {
        const unit = width <= 420 ? '.snooze-unit-short' : '.snooze-unit-long';
        expect(await page.locator(unit).isVisible()).toBe(true);
        expect((await box(page, '.btn-snooze')).width).toBe(width <= 420 ? 40 : 44);
        expect((await box(page, '.btn-go')).width).toBe(120);
      }
      await page.screenshot({ path: `${OUT}${phase}-${width}x${height}-${theme}.png` });
    },
  );
});

describe('other views worth a look', () => {
  it('a break of three, with the banners and the set list open', async () => {
    const { page } = await open({
      permission: 'default',
      answers: { 'plugin:updater|check': { rid: 1, version: '0.1.5' } },
      store: {
        ...settings({ group: 'back_day' }),
        ...timer({ phase: 'exercising', endsAt: NOW + 25_000, durationMs: 40_000, step: 1 }),
        ...stats([done('standing_cat_cow', NOW - 60 * MINUTE)]),
      },
    });
    await page.locator('.update-banner').waitFor();
    await fontsReady(page);
    await page.screenshot({ path: `${OUT}blocks-1200x800-light.png`, fullPage: true });
    await page.locator('.select-button').click();
    await page.getByRole('listbox').waitFor();
    await page.screenshot({ path: `${OUT}chooser-1200x800-light.png` });
  });

  it('the information dialog, light and dark', async () => {
    for (const theme of THEMES) {
      const { page } = await open({ store: settings({ theme }) });
      await page.getByRole('button', { name: 'Standing stretch' }).click();
      await page.getByRole('dialog').waitFor();
      await fontsReady(page);
      await page.screenshot({ path: `${OUT}info-1200x800-${theme}.png` });
    }
  });

  it('idle and back, wide and narrow', async () => {
    for (const [name, record] of [
      ['idle', timer({ phase: 'idle', endsAt: null, durationMs: 0 })],
      ['back', timer({ phase: 'back', endsAt: null, durationMs: 0 })],
    ] as const) {
      for (const size of SIZES) {
        const { page } = await open({ viewport: size, store: { ...record, ...PROGRESS } });
        await page.locator(`.ring.ring-${name}`).waitFor();
        await fontsReady(page);
        await page.screenshot({ path: `${OUT}${name}-${size.width}x${size.height}-light.png` });
      }
    }
  });
});
