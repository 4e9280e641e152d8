import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { json, type OpenApp, type OpenOptions } from '../harness/app';
import { browserSession } from '../harness/session';
import { installToneLog, toneLog } from './pageProbes';

const { open } = browserSession();
/** The page the test opened last; the session closes it after the test. */
let app: OpenApp | undefined;

async function openSettings(settings: Record<string, unknown> = {}, options: OpenOptions = {}): Promise<Page> {
  app = await open({ ...options, store: { 'zt.settings': json(settings), ...options.store } });
  await app.page.getByRole('button', { name: 'Settings', exact: true }).click();
  await app.page.locator('.settings-popover').waitFor();
  return app.page;
}

async function storedSettings(): Promise<Record<string, unknown>> {
  return JSON.parse((await app?.stored('zt.settings')) ?? '{}') as Record<string, unknown>;
}

const workField = (page: Page) => page.getByLabel('Break every');
const breakField = (page: Page) => page.getByLabel('Exercise time');
const stepperButton = (page: Page, field: 'work' | 'break', caption: '+' | '−') =>
  page.locator('.settings-popover .stepper').nth(field === 'work' ? 0 : 1).getByRole('button', { name: caption, exact: true });

describe('timer settings panel', () => {
  it('plus on 238 gives 240 and disables plus; minus on 3 gives 1 and disables minus', async () => {
    const page = await openSettings({ workMinutes: 238, exerciseMinutes: 3 });
    await stepperButton(page, 'work', '+').click();
    await expect.poll(() => workField(page).inputValue()).toBe('240');
    expect(await stepperButton(page, 'work', '+').isDisabled()).toBe(true);
    await stepperButton(page, 'break', '−').click();
    await stepperButton(page, 'break', '−').click();
    await expect.poll(() => breakField(page).inputValue()).toBe('1');
    expect(await stepperButton(page, 'break', '−').isDisabled()).toBe(true);
    await expect.poll(storedSettings).toMatchObject({ workMinutes: 240, exerciseMinutes: 1 });
    expect(await page.locator('.timer-settings-summary').innerText()).toContain('240 min');
  });

  it('typing 500 applies 5, then 50, shows 500, and applies 240 on leaving the field', async () => {
    const page = await openSettings({ workMinutes: 30 });
    const field = workField(page);
    await field.focus();
    // Each keystroke is written through after its render; wait for it rather than racing it.
    const stored = async () => (await storedSettings()).workMinutes;
    await page.keyboard.type('5');
    await expect.poll(stored).toBe(5);
    await page.keyboard.type('0');
    await expect.poll(stored).toBe(50);
    await page.keyboard.type('0');
    await expect.poll(() => field.inputValue()).toBe('500');
    expect(await stored()).toBe(50);
    await page.keyboard.press('Tab');
    await expect.poll(async () => (await storedSettings()).workMinutes).toBe(240);
    expect(await field.inputValue()).toBe('240');
  });

  it('typing 0 and Enter restores the current value; a letter between digits is dropped', async () => {
    const page = await openSettings({ exerciseMinutes: 4 });
    const field = breakField(page);
    await field.focus();
    await page.keyboard.type('0');
    expect(await field.inputValue()).toBe('0');
    await page.keyboard.press('Enter');
    expect(await field.inputValue()).toBe('4');
    await field.selectText();
    await page.keyboard.type('4x5');
    expect(await field.inputValue()).toBe('45');
    await expect.poll(async () => (await storedSettings()).exerciseMinutes).toBe(45);
  });

  it('focuses the work field on opening with a mouse', async () => {
    const page = await openSettings();
    expect(await workField(page).evaluate((field) => field === document.activeElement)).toBe(true);
  });

  it('"Until pressed" sounds until the popover closes; 2× plays the cue twice', async () => {
    const opened = await open();
    app = opened;
    await installToneLog(opened.page);
    await opened.page.reload();
    const page = opened.page;
    await page.getByRole('button', { name: 'Settings', exact: true }).click();
    await page.getByRole('button', { name: '2 times' }).click();
    await expect.poll(async () => (await toneLog(page)).started).toBe(8);
    await page.getByRole('button', { name: 'Until pressed' }).click();
    // An endless cue schedules far more than the longest finite one (5 × 4 notes).
    await expect.poll(async () => (await toneLog(page)).started).toBeGreaterThan(8 + 20);
    const sounding = await toneLog(page);
    await page.keyboard.press('Escape');
    await page.locator('.settings-popover').waitFor({ state: 'detached' });
    await expect.poll(async () => (await toneLog(page)).stoppedAtOnce).toBeGreaterThan(sounding.stoppedAtOnce);
    await expect.poll(async () => (await storedSettings()).signalRepeat).toBe(0);
  });

  it('offers the test notification only while permission is granted, and sends it 10 s after the click', async () => {
    const T = Date.parse('2025-03-10T09:00:00Z');
    const page = await openSettings({}, { permission: 'granted', clockAt: T });
    await page.clock.install({ time: T });
    await page.getByRole('button', { name: 'Test notification' }).click();
    await page.getByText('The notification comes in 10 seconds', { exact: false }).waitFor();
    await page.clock.runFor(9_000);
    const shown = async () => (await app?.calls())?.filter((call) => call.cmd === 'show_notification') ?? [];
    expect(await shown()).toEqual([]);
    await page.clock.runFor(1_500);
    await expect.poll(shown).toEqual([
      { cmd: 'show_notification', args: { title: 'Notifications work', body: 'This is how Zentrel will call you to move.' } },
    ]);
    await app?.close();

    app = await open({ permission: 'denied' });
    await app.page.getByRole('button', { name: 'Settings', exact: true }).click();
    await app.page.locator('.settings-popover').waitFor();
    expect(await app.page.getByRole('button', { name: 'Test notification' }).count()).toBe(0);
  });
});
