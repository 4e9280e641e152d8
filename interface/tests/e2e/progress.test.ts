// The progress dialog opened from the header over a seeded log: the bars, the days in a row,
// the shaded muscles, the most done, the keyboard, the empty state and an axe audit.
import { createRequire } from 'node:module';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { done, NOW, settings, stats } from './harness/records';
import { browserSession } from './harness/session';

const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const HOUR = 3_600_000;
const DAY = 24 * HOUR;
/** 08:00 on the day `back` days before the test's Monday (the tests run in UTC). */
const morning = (back: number, minutes = 0) => NOW - back * DAY - 2 * HOUR + minutes * 60_000;

const { open } = browserSession({ clockAt: NOW });

// Today 2, yesterday 1 (logged at 02:00 today, before the day turns at 04:00), 3 two days
// ago, a gap, then four days in a row; a skipped record and a broken one count nowhere.
const LOG = stats([
  done('neck_rolls', morning(0, -60)),
  done('neck_rolls', morning(0, -30)),
  done('side_bends', morning(0, -10), 'skipped'),
  done('side_bends', NOW - 8 * HOUR),
  ...[0, 1, 2].map((i) => done('neck_rolls', morning(2, i))),
  ...[4, 5, 6, 7].map((back) => done('side_bends', morning(back))),
  { exerciseId: 'side_bends', status: 'done', at: 'not a time' },
]);

async function openProgress(page: Page) {
  await page.getByRole('button', { name: 'Progress' }).click();
  const dialog = page.getByRole('dialog', { name: 'Your progress' });
  await dialog.waitFor();
  return dialog;
}

const barCounts = (page: Page) => page.locator('.day-bar').evaluateAll((bars) => bars.map((bar) => Number(bar.getAttribute('data-count'))));

describe('the progress dialog', () => {
  it('shows the days, the streaks, the shaded muscles and the most done, and hands the focus back', async () => {
    const { page } = await open({ store: LOG });
    const dialog = await openProgress(page);

    expect(await barCounts(page)).toEqual([1, 1, 1, 0, 3, 1, 2]);
    expect(await dialog.locator('.day-bar.today').getAttribute('aria-label')).toBe('Today, Monday, March 10: 2 exercises');
    expect(await dialog.locator('.streak dd').allTextContents()).toEqual(['3 days', '4 days']);

    // Side bends (main: obliques) 4 times, neck rolls (extra: neck) 5 times: three shades.
    const shades = await dialog
      .locator('.week-figure')
      .first()
      .locator('[data-shade]')
      .evaluateAll((layers) => layers.map((layer) => `${layer.getAttribute('data-shade')}:${layer.children.length > 0}`));
    expect(shades).toEqual(['2:true', '3:true', '4:true']);
    await dialog.getByText('Worked this week, most first: obliques, neck, serratus.').waitFor();

    expect(await dialog.locator('.most-done li').allInnerTexts()).toEqual(['Neck rolls\n5 times', 'Side bends\n4 times']);

    await dialog.getByRole('button', { name: '30 days' }).click();
    expect(await barCounts(page)).toEqual([...Array(22).fill(0), 1, 1, 1, 1, 0, 3, 1, 2]);

    // The bars take the focus in turn; the line above them follows.
    await dialog.getByRole('img', { name: /^Today/ }).focus();
    await page.keyboard.press('ArrowLeft');
    await expect.poll(() => dialog.locator('.days-readout').textContent()).toBe('Sunday, March 9: 1 exercise');

    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('Progress');
  });

  it('says what will appear on a new install, in Russian too', async () => {
    const { page } = await open({ store: { 'zt.language': 'ru' } });
    const dialog = await page.getByRole('button', { name: 'Прогресс' }).click().then(() => page.getByRole('dialog'));
    await expect.poll(() => dialog.locator('.progress-empty').textContent()).toMatch(/^Здесь пока пусто/);
    expect(await dialog.locator('.day-bar').count()).toBe(0);
  });

  it('reads Russian plural forms', async () => {
    const { page } = await open({ store: { ...LOG, 'zt.language': 'ru' } });
    await page.getByRole('button', { name: 'Прогресс' }).click();
    const dialog = page.getByRole('dialog');
    await dialog.locator('.streak').first().waitFor();
    expect(await dialog.locator('.streak dd').allTextContents()).toEqual(['3 дня', '4 дня']);
    expect(await dialog.locator('.most-done-count').allTextContents()).toEqual(['5 раз', '4 раза']);
  });
});

describe.each(['light', 'dark'] as const)('axe, %s theme', (theme) => {
  it('finds nothing serious in the dialog', async () => {
    const { page } = await open({ store: { ...LOG, ...settings({ theme }) } });
    await openProgress(page);
    await page.addScriptTag({ path: axePath });
    const violations = await page.evaluate(async () => {
      type Axe = { run(context: unknown, options: unknown): Promise<{ violations: { id: string; impact: string | null }[] }> };
      const axe = (window as unknown as { axe: Axe }).axe;
      // The palette's contrast is the design's; accessibility.test.ts leaves it out for the same reason.
      const result = await axe.run({ include: ['.modal.progress'] }, { resultTypes: ['violations'], rules: { 'color-contrast': { enabled: false } } });
      return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical').map((v) => v.id);
    });
    expect(violations).toEqual([]);
  });
});
