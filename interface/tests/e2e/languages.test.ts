// Each language as a person whose system speaks it meets the built interface: the first
// frame already in that language, the break reminder, and a catalog card found by a name
// typed without its accents.
import { describe, expect, it } from 'vitest';
import type { ExerciseText } from '../../catalog/model';
import { MINUTE, NOW, timer } from './harness/records';
import { browserSession } from './harness/session';

const { open } = browserSession({ clockAt: NOW });

type Table = Record<string, Record<string, string>>;
const table = async (code: string): Promise<Table> => (await import(`../../store/locales/${code}.json`)).default;
const texts = async (code: string): Promise<Record<string, ExerciseText>> =>
  (await import(`../../catalog/data/texts.${code}.json`)).default;

describe.each([
  // System locale, the table it reads, a search typed without accents, the exercise it finds.
  ['en-US', 'en', 'kettlebell snatch', 'kb_snatch'],
  ['ru-RU', 'ru', 'рывок гири', 'kb_snatch'],
  ['de-AT', 'de', 'kettlebell-reissen', 'kb_snatch'],
  ['es-419', 'es', 'lenador', 'band_woodchop'],
  ['fr-CA', 'fr', 'rotations des epaules', 'shoulder_rolls'],
  ['pt-PT', 'pt-BR', 'rotacao de pescoco', 'neck_rolls'],
])('starting with the system in %s', (locale, code, query, found) => {
  it(`speaks ${code} from the first frame, in the reminder and on a catalog card`, async () => {
    const [words, catalog] = await Promise.all([table(code), texts(code)]);
    const opened = await open({ locale, store: timer({ phase: 'working', endsAt: NOW - 10 * MINUTE, durationMs: 30 * MINUTE }) });
    const { page, context } = opened;
    const [shown] = await opened.waitForCalls('show_notification');
    expect(shown.args).toMatchObject({
      title: words.notify.breakTitle,
      body: words.notify.breakBody.replace('{{name}}', catalog.neck_rolls.name),
    });

    // The first tagline ever drawn, recorded from before the script runs.
    await context.addInitScript(() => {
      new MutationObserver((_, observer) => {
        const tagline = document.querySelector('.brand-tagline');
        if (!tagline) return;
        (window as unknown as { firstTagline: string }).firstTagline = tagline.textContent ?? '';
        observer.disconnect();
      }).observe(document, { childList: true, subtree: true });
    });
    await page.reload();
    await page.locator('.ring.ring-alert').waitFor();
    expect(await page.evaluate(() => (window as unknown as { firstTagline: string }).firstTagline)).toBe(words.app.tagline);
    expect(await page.evaluate(() => document.documentElement.lang)).toBe(code);
    expect(await page.locator('.lang-menu-button').textContent()).toBe(code.slice(0, 2).toUpperCase());
    expect(await page.locator('.ring-label.strong').textContent()).toBe(words.phase.alert);
    expect(await page.locator('.exercise.current .exercise-name').textContent()).toBe(catalog.neck_rolls.name);

    await page.locator('.select-button').click();
    await page.locator('.select-create').click();
    await page.getByRole('button', { name: words.catalog.open }).click();
    const browser = page.locator('dialog.catalog');
    await browser.getByRole('searchbox', { name: words.catalog.search }).fill(query);
    await browser.locator('.picker-item', { hasText: catalog[found].name }).first().click();
    const card = browser.locator('.catalog-card');
    expect(await card.getByRole('heading', { level: 2 }).textContent()).toBe(catalog[found].name);
    expect(await card.locator('.catalog-short').textContent()).toBe(catalog[found].short);
  });
});
