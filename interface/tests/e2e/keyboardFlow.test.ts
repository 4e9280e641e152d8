// The break cycle by keyboard in the built interface: after each press the focus stands on the
// control that carries on and the live region says the change; and the narrow window's layouts.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { MINUTE, NOW } from './harness/records';
import { browserSession } from './harness/session';

const { open } = browserSession({ clockAt: NOW });

/** The focused element's accessible text; the body counts as a failure. */
const focused = (page: Page) =>
  page.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) return '(body)';
    return (element.getAttribute('aria-label') ?? element.textContent ?? '').trim();
  });

const said = (page: Page) => page.locator('[role="status"][aria-live="polite"]').textContent();

describe('the cycle by keyboard', () => {
  it('moves the focus to the next control after each press and announces every change once', async () => {
    const { page } = await open({ permission: 'granted' });
    await page.locator('.ring.ring-idle').waitFor();
    expect(await said(page)).toBe('');

    const steps: [string, () => Promise<unknown>, string, string][] = [
      ['Start', () => page.keyboard.press('Enter'), 'Stop', 'Work started'],
      ['the break comes', () => page.clock.setFixedTime(NOW + 30 * MINUTE + 1000), 'GO', 'Time to move!'],
      ['GO', () => page.keyboard.press('Enter'), 'Finish early', 'Now: Neck rolls'],
      ['Finish early', () => page.keyboard.press('Enter'), 'Back to work', 'Great job!'],
      ['Back to work', () => page.keyboard.press('Enter'), 'Stop', 'Break over, work started'],
      ['the break comes again', () => page.clock.setFixedTime(NOW + 70 * MINUTE), 'GO', 'Time to move!'],
      ['the first snooze choice', async () => {
        // Past the exercise card to the first snooze choice.
        await page.keyboard.press('Tab');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Enter');
      }, 'Stop', 'Reminder snoozed'],
      ['Stop', () => page.keyboard.press('Enter'), 'Start', 'Stopped'],
    ];
    await page.getByRole('button', { name: 'Start', exact: true }).focus();
    for (const [step, press, focus, words] of steps) {
      await press();
      await expect.poll(() => focused(page), { message: `focus after ${step}` }).toBe(focus);
      expect(await said(page), `said after ${step}`).toBe(words);
    }
  });
});

describe('the information dialog', () => {
  it('opens by keyboard on a region named by the exercise and gives the focus back', async () => {
    const { page } = await open();
    const card = page.locator('.exercise-row').first();
    await card.focus();
    await page.keyboard.press('Enter');
    await page.getByRole('dialog').waitFor();
    const first = await page.evaluate(() => {
      const element = document.activeElement;
      const name = document.getElementById(element?.getAttribute('aria-labelledby') ?? '')?.textContent;
      return { role: element?.getAttribute('role'), name };
    });
    expect(first).toEqual({ role: 'region', name: 'Neck rolls' });
    await page.keyboard.press('Escape');
    await expect.poll(() => card.evaluate((element) => element === document.activeElement)).toBe(true);
  });
});

describe('a window of 420 × 560', () => {
  const NARROW = { width: 420, height: 560 };

  it('breaks a long Russian name in the catalog card and keeps the focus on what is shown', async () => {
    const { page } = await open({ viewport: NARROW, locale: 'ru' });
    await page.locator('.select-button').click();
    await page.locator('.select-create').click();
    await page.locator('.exercise-draft .btn-link').click();
    await page.locator('.catalog input[type="search"]').fill('Шраги с самосопротивлением');
    await page.locator('.catalog .picker-item').first().focus();
    await page.keyboard.press('Enter');
    await page.locator('.catalog-card').waitFor();
    expect(await page.evaluate(() => document.activeElement?.classList.contains('catalog-card-scroll'))).toBe(true);
    const fits = await page.evaluate(() => {
      const card = document.querySelector('.catalog-card-scroll');
      const title = document.querySelector('.catalog-card .catalog-hero h2');
      if (!card || !title) return null;
      const box = card.getBoundingClientRect();
      return { overflow: card.scrollWidth - card.clientWidth, titleInside: title.getBoundingClientRect().right <= box.right, text: title.textContent };
    });
    expect(fits).toEqual({ overflow: 0, titleInside: true, text: 'Шраги с самосопротивлением' });

    await page.locator('.catalog-back').focus();
    await page.keyboard.press('Enter');
    await expect.poll(() => page.evaluate(() => document.activeElement?.matches('.picker-item.active'))).toBe(true);
    expect(await page.locator('.catalog-card').isVisible()).toBe(false);
  });

  it('keeps the timer settings within the window, scrolling inside to Done', async () => {
    const { page } = await open({ viewport: NARROW });
    await page.locator('.timer-settings .icon-btn').click();
    const popover = page.locator('.settings-popover');
    await popover.waitFor();
    const room = await popover.evaluate((element) => ({
      bottom: element.getBoundingClientRect().bottom,
      scrolls: element.scrollHeight > element.clientHeight,
    }));
    expect(room.bottom).toBeLessThanOrEqual(NARROW.height);
    expect(room.scrolls).toBe(true);
    const done = popover.getByRole('button', { name: 'Done' });
    await done.focus();
    const box = await done.boundingBox();
    expect(box && box.y + box.height).toBeLessThanOrEqual(NARROW.height);
  });
});
