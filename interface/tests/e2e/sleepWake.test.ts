// A machine that sleeps through the end of a work period: the platform's timers
// stand still while the wall clock moves on, and the break must come right
// after waking, not once the timers have caught up.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { MINUTE, NOW } from './harness/records';
import { browserSession } from './harness/session';

const { open } = browserSession({ clockAt: NOW });

/**
 * How long after waking the break may come: without a wake event from the host, the next display
 * tick notices the end, up to a second later, and then the alert is drawn.
 */
const WITHIN_MS = 1500;

const setHidden = (page: Page, hidden: boolean) =>
  page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

describe('waking from sleep', () => {
  it.each<[string, (page: Page) => Promise<void>, (page: Page) => Promise<void>]>([
    ['with the window shown, by the countdown’s own tick', async () => {}, async () => {}],
    ['with the window hidden, when it is shown again', (page) => setHidden(page, true), (page) => setHidden(page, false)],
    [
      'with the window hidden, when it takes the focus',
      (page) => setHidden(page, true),
      (page) =>
        page.evaluate(() => {
          window.dispatchEvent(new Event('focus'));
        }),
    ],
  ])('gives the alert %s', async (_, beforeSleep, onWake) => {
    const opened = await open();
    const { page } = opened;
    await page.getByRole('button', { name: 'Start', exact: true }).click();
    await page.locator('.ring.ring-working').waitFor();
    await beforeSleep(page);

    // Asleep for 31 minutes: the wall clock jumps on, and no timer has fired meanwhile.
    await page.clock.setFixedTime(NOW + 31 * MINUTE);
    await onWake(page);
    await page.locator('.ring.ring-alert').waitFor({ timeout: WITHIN_MS });
    expect(await opened.waitForCalls('show_notification')).toHaveLength(1);
  });
});
