// The main screen in every phase of the cycle, wide and narrow, light and dark, and other views
// worth a look, written to interface/test-results/screens/.
import { mkdir } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { beforeAll, describe, it } from 'vitest';
import { json } from '../../tests/e2e/harness/app';
import { done, MINUTE, NOW, settings, stats, timer } from '../../tests/e2e/harness/records';
import { browserSession } from '../../tests/e2e/harness/session';
import { fontsReady, PHASES, PROGRESS, SIZES, THEMES } from '../../tests/e2e/mainScreenStates';

const OUT = fileURLToPath(new URL('../../test-results/screens/', import.meta.url));

const { open } = browserSession({ clockAt: NOW });

/** The counting phases besides exercising, a little way into their countdowns. */
const COUNTING = {
  working: { ...timer({ phase: 'working', endsAt: NOW + 17 * MINUTE, durationMs: 30 * MINUTE }), 'zt.currentExercise': json('standing_stretch') },
  snoozed: { ...timer({ phase: 'snoozed', endsAt: NOW + 3 * MINUTE, durationMs: 5 * MINUTE }), 'zt.currentExercise': json('standing_stretch') },
} as const;
const ALL_PHASES = { ...PHASES, ...COUNTING };

beforeAll(async () => {
  await mkdir(OUT, { recursive: true });
});

describe.each(Object.keys(ALL_PHASES) as (keyof typeof ALL_PHASES)[])('%s', (phase) => {
  it.each(SIZES.flatMap((size) => THEMES.map((theme) => [`${size.width} × ${size.height}, ${theme}`, { ...size, theme }] as const)))(
    '%s',
    async (_name, { width, height, theme }) => {
      const { page } = await open({
        viewport: { width, height },
        store: { ...ALL_PHASES[phase], ...PROGRESS, ...settings({ theme }) },
      });
      await page.locator(`.ring.ring-${phase}`).waitFor();
      await fontsReady(page);
      await page.screenshot({ path: `${OUT}${phase}-${width}x${height}-${theme}.png` });
    },
  );
});

describe('other views', () => {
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

  it('idle and back, wide and narrow, light and dark', async () => {
    for (const [name, record] of [
      ['idle', timer({ phase: 'idle', endsAt: null, durationMs: 0 })],
      ['back', timer({ phase: 'back', endsAt: null, durationMs: 0 })],
    ] as const) {
      for (const size of SIZES) {
        for (const theme of THEMES) {
          const { page } = await open({ viewport: size, store: { ...record, ...PROGRESS, ...settings({ theme }) } });
          await page.locator(`.ring.ring-${name}`).waitFor();
          await fontsReady(page);
          await page.screenshot({ path: `${OUT}${name}-${size.width}x${size.height}-${theme}.png` });
        }
      }
    }
  });
});

describe('German, whose words are the longest', () => {
  it('every phase at 420 px, and the language menu open', async () => {
    const narrow = SIZES[1];
    for (const [phase, record] of Object.entries({ ...ALL_PHASES, idle: timer({ phase: 'idle', endsAt: null, durationMs: 0 }) })) {
      const { page } = await open({ locale: 'de-DE', viewport: narrow, store: { ...record, ...PROGRESS } });
      await page.locator(`.ring.ring-${phase}`).waitFor();
      await fontsReady(page);
      await page.screenshot({ path: `${OUT}de-${phase}-${narrow.width}x${narrow.height}.png`, fullPage: true });
      if (phase === 'idle') {
        await page.locator('.lang-menu-button').click();
        await page.getByRole('menu').waitFor();
        await page.screenshot({ path: `${OUT}de-language-menu-${narrow.width}x${narrow.height}.png` });
      }
    }
  });
});
