// The progress dialog over six weeks of breaks, and on a new install, wide and narrow, light and
// dark: the days, the figure, the month and the most done; written to interface/test-results/screens/.
import { mkdir } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { beforeAll, describe, it } from 'vitest';
import { done, NOW, settings, stats } from '../../tests/e2e/harness/records';
import { browserSession } from '../../tests/e2e/harness/session';
import { fontsReady, SIZES, THEMES } from '../../tests/e2e/mainScreenStates';

const OUT = fileURLToPath(new URL('../../test-results/screens/', import.meta.url));
const DAY = 86_400_000;
const IDS = ['neck_rolls', 'side_bends', 'torso_twists', 'squats', 'calf_raises', 'shoulder_rolls', 'desk_pushups', 'glute_bridge'];

// A steady pattern with a few empty days, so the bars vary and a streak shows.
const LOG = stats(
  Array.from({ length: 42 }, (_, back) => back).flatMap((back) => {
    const times = back % 9 === 4 ? 0 : ((back * 7) % 5) + 1;
    return Array.from({ length: times }, (_, i) => done(IDS[(back + i * 3) % IDS.length], NOW - back * DAY - (i + 1) * 40 * 60_000));
  }),
);

const { open } = browserSession({ clockAt: NOW });

beforeAll(async () => {
  await mkdir(OUT, { recursive: true });
});

describe('progress', () => {
  it.each(SIZES.flatMap((size) => THEMES.map((theme) => [`${size.width} × ${size.height}, ${theme}`, { ...size, theme }] as const)))(
    '%s',
    async (_name, { width, height, theme }) => {
      const name = (scene: string) => `${OUT}progress-${scene}-${width}x${height}-${theme}.png`;
      const { page } = await open({ viewport: { width, height }, store: { ...LOG, ...settings({ theme, figure: 'f' }) } });
      await page.getByRole('button', { name: 'Progress' }).click();
      const dialog = page.getByRole('dialog');
      await dialog.locator('.day-bar').first().waitFor();
      await fontsReady(page);
      await page.waitForTimeout(300);
      await page.screenshot({ path: name('days') });
      await dialog.locator('.week-legend').scrollIntoViewIfNeeded();
      await page.screenshot({ path: name('week') });
      await dialog.getByRole('button', { name: '30 days' }).click();
      await dialog.locator('.days-chart').scrollIntoViewIfNeeded();
      await page.screenshot({ path: name('month') });
      await dialog.locator('.most-done').scrollIntoViewIfNeeded();
      await page.screenshot({ path: name('most-done') });

      const empty = await open({ viewport: { width, height }, store: settings({ theme }) });
      await empty.page.getByRole('button', { name: 'Progress' }).click();
      await empty.page.locator('.progress-empty').waitFor();
      await empty.page.waitForTimeout(300);
      await empty.page.screenshot({ path: name('empty') });
    },
  );

  it('Russian, 420 × 560', async () => {
    const { page } = await open({ viewport: { width: 420, height: 560 }, store: { ...LOG, 'zt.language': 'ru' } });
    await page.getByRole('button', { name: 'Прогресс' }).click();
    const dialog = page.getByRole('dialog');
    await dialog.locator('.day-bar').first().waitFor();
    await fontsReady(page);
    await page.waitForTimeout(300);
    await page.screenshot({ path: `${OUT}progress-days-ru.png` });
    await dialog.locator('.week-legend').scrollIntoViewIfNeeded();
    await page.screenshot({ path: `${OUT}progress-week-ru.png` });
  });
});
