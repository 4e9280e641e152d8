// The main screen's layout in the alert and while exercising, wide and narrow, light and dark.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { NOW, settings } from './harness/records';
import { browserSession } from './harness/session';
import { fontsReady, PHASES, PROGRESS, SIZES, THEMES } from './mainScreenStates';

const { open } = browserSession({ clockAt: NOW });

async function box(page: Page, selector: string) {
  const found = await page.locator(selector).first().boundingBox();
  if (!found) throw new Error(`${selector} is not drawn`);
  return found;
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
    },
  );
});
