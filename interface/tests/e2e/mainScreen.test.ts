// The rest of the main screen: today's marks, the series restart, the banner,
// the theme and language switches, the information dialog and the set chooser.
import { describe, expect, it } from 'vitest';
import { json } from './harness/app';
import { done, iso, MINUTE, NOW, settings, stats } from './harness/records';
import { browserSession } from './harness/session';
import germanTexts from '../../catalog/data/texts.de.json';

const { open } = browserSession({ clockAt: NOW });

const HOUR = 60 * MINUTE;

describe("today's list", () => {
  it('marks a row done twice with ×2 and ✓, a skipped one with – , and counts only what was done today', async () => {
    const { page } = await open({
      store: stats([
        // Yesterday's record does not count; the day began at 04:00.
        done('neck_rolls', NOW - 7 * HOUR),
        done('shoulder_rolls', NOW - 2 * HOUR),
        done('shoulder_rolls', NOW - HOUR),
        done('wrist_circles', NOW - HOUR, 'skipped'),
      ]),
    });
    const row = (name: string) => page.locator('.exercise', { has: page.locator('.exercise-name', { hasText: name }) });
    await row('Shoulder rolls').waitFor();
    expect(await row('Shoulder rolls').getAttribute('class')).toBe('exercise done');
    expect(await row('Shoulder rolls').locator('.exercise-times').textContent()).toBe('×2');
    expect(await row('Shoulder rolls').locator('.exercise-mark.done').textContent()).toBe('✓');
    expect(await row('Shoulder rolls').locator('.visually-hidden').textContent()).toBe('done');
    expect(await row('Wrist circles').locator('.exercise-mark.skipped').textContent()).toBe('–');
    expect(await row('Wrist circles').locator('.visually-hidden').textContent()).toBe('skipped');
    expect(await row('Wrist circles').locator('.exercise-times').count()).toBe(0);
    expect(await row('Neck rolls').getAttribute('class')).toBe('exercise todo current');
    expect(await row('Neck rolls').locator('.exercise-mark').count()).toBe(0);
    expect(await page.locator('.done-count').textContent()).toBe('2');
    expect(await page.getByRole('button', { name: /Shoulder rolls/ }).textContent()).toContain('done');
  });

  it('restarts the series after the confirmation: marks and count cleared, the log kept', async () => {
    const { page, stored } = await open({
      store: { ...stats([done('neck_rolls', NOW - HOUR)]), 'zt.currentExercise': json('shoulder_rolls') },
    });
    const restart = page.getByRole('button', { name: 'Restart series' });
    expect(await restart.isEnabled()).toBe(true);
    await restart.click();
    expect(await page.locator('.restart-confirm p').textContent()).toBe("Start the list over? Today's marks will be cleared.");
    await page.getByRole('button', { name: 'Cancel' }).click();
    await restart.click();
    await page.locator('.restart-confirm').getByRole('button', { name: 'Restart' }).click();

    await page.locator('.done-count', { hasText: /^0$/ }).waitFor();
    expect(await page.locator('.exercise-mark').count()).toBe(0);
    expect(await page.locator('.exercise.current .exercise-name').textContent()).toBe('Neck rolls');
    expect(await page.getByRole('button', { name: 'Restart series' }).isDisabled()).toBe(true);
    expect(await stored('zt.seriesStart')).toBe(json(iso(NOW)));
    expect(JSON.parse((await stored('zt.stats')) ?? '[]')).toHaveLength(1);
  });
});

describe('notification banner', () => {
  it('says why reminders cannot come when the permission is denied, and goes when it is allowed again', async () => {
    const { page, setPermission } = await open({ permission: 'denied' });
    const banner = page.locator('.notify-banner:not(.update-banner)');
    await banner.waitFor();
    expect(await banner.getAttribute('role')).toBe('status');
    expect(await banner.locator('p').textContent()).toBe(
      "Zentrel notifications are turned off in the system settings. Allow them there so you don't miss breaks.",
    );
    // This system has no settings page to offer.
    expect(await banner.getByRole('button').count()).toBe(0);

    await setPermission('granted');
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await banner.waitFor({ state: 'detached' });
  });

  it('offers to turn notifications on while undecided and follows the answer', async () => {
    const opened = await open({ permission: 'default', requestAnswer: 'granted' });
    const { page } = opened;
    const banner = page.locator('.notify-banner:not(.update-banner)');
    await banner.waitFor();
    expect(await banner.locator('p').textContent()).toBe(
      "Notifications are off. With the Zentrel window minimized or behind others you won't know it's time to move.",
    );
    await banner.getByRole('button', { name: 'Turn on notifications' }).click();
    await banner.waitFor({ state: 'detached' });
    expect(await opened.waitForCalls('request_notification_permission')).toHaveLength(1);
  });
});

describe('theme and language', () => {
  const background = (page: import('playwright-core').Page) =>
    page.evaluate(() => getComputedStyle(document.body).backgroundColor);

  it('switch every colour at once, are written to the store and survive a reload', async () => {
    const { page, stored } = await open();
    const light = await background(page);
    await page.getByRole('button', { name: 'Dark theme' }).click();
    await page.waitForFunction(() => document.documentElement.dataset.theme === 'dark');
    expect(await background(page)).not.toBe(light);
    expect(await background(page)).toBe('rgb(18, 23, 20)');
    expect(await page.getByRole('button', { name: 'Dark theme' }).getAttribute('aria-pressed')).toBe('true');
    await expect.poll(async () => JSON.parse((await stored('zt.settings')) ?? '{}').theme).toBe('dark');

    await page.getByRole('button', { name: 'Language: English' }).click();
    await page.getByRole('menuitemradio', { name: 'Русский' }).click();
    await page.locator('.section-title', { hasText: 'Упражнения на сегодня' }).waitFor();
    expect(await page.locator('.brand-tagline').textContent()).not.toBe('Get up, move, get back to work.');
    expect(await page.locator('.exercise.current .exercise-name').textContent()).toBe('Вращения головой');
    expect(await page.getByRole('button', { name: 'Старт', exact: true }).isVisible()).toBe(true);
    expect(await page.evaluate(() => document.documentElement.lang)).toBe('ru');
    expect(await stored('zt.language')).toBe('ru');

    await page.reload();
    await page.locator('.app').waitFor();
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('dark');
    expect(await page.locator('.lang-menu-button').textContent()).toBe('RU');
    expect(await page.getByRole('button', { name: 'Тёмная тема' }).getAttribute('aria-pressed')).toBe('true');

    await page.getByRole('button', { name: 'Language: Русский' }).click();
    await page.getByRole('menuitemradio', { name: 'English' }).click();
    await page.getByRole('button', { name: 'Match system' }).click();
    await page.locator('.section-title', { hasText: "Today's exercises" }).waitFor();
    await page.waitForFunction(() => !document.documentElement.hasAttribute('data-theme'));
    expect(await background(page)).toBe(light);
  });
});

describe('exercise information', () => {
  it('opens from a row as a modal dialog, closes on Escape and gives the focus back', async () => {
    const { page } = await open();
    const row = page.getByRole('button', { name: 'Torso twists' });
    await row.focus();
    await page.keyboard.press('Enter');
    const dialog = page.getByRole('dialog', { name: 'Torso twists' });
    await dialog.waitFor();
    expect(await dialog.evaluate((element) => (element as HTMLDialogElement).matches(':modal'))).toBe(true);
    expect(await dialog.locator('h3').allTextContents()).toEqual(['Starting position', 'Technique', 'Breathing', 'Common mistakes']);
    expect(await dialog.locator('.catalog-works dt').allTextContents()).toContain('Joints');
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    expect(await row.evaluate((element) => element === document.activeElement)).toBe(true);
  });

  it('opens from the exercise card and closes with its close button', async () => {
    const { page } = await open({
      store: { 'zt.timer': json({ phase: 'working', endsAt: NOW + 10 * MINUTE, durationMs: 30 * MINUTE }) },
    });
    await page.locator('.exercise-card').click();
    const dialog = page.getByRole('dialog', { name: 'Neck rolls' });
    await dialog.waitFor();
    await dialog.getByRole('button', { name: 'Close' }).click();
    await dialog.waitFor({ state: 'detached' });
  });

  it('shows the instructions in the language the start chose, though the start loads only names', async () => {
    const { page } = await open({
      store: {
        'zt.language': 'de',
        'zt.timer': json({ phase: 'working', endsAt: NOW + 10 * MINUTE, durationMs: 30 * MINUTE }),
      },
    });
    await page.locator('.exercise-card').click();
    const dialog = page.getByRole('dialog', { name: germanTexts.neck_rolls.name });
    await dialog.waitFor();
    expect(await dialog.locator('ol li').allTextContents()).toEqual(germanTexts.neck_rolls.steps);
  });
});

describe('set chooser', () => {
  it('chooses a group with the keyboard: the list, the setting and the position follow', async () => {
    const { page, stored } = await open({ store: settings({ group: 'warmup' }) });
    const button = page.getByRole('button', { name: /Exercise set/ });
    await button.focus();
    await page.keyboard.press('ArrowDown');
    const list = page.getByRole('listbox');
    await list.waitFor();
    expect(await list.evaluate((element) => element === document.activeElement)).toBe(true);
    expect(await list.locator('.select-option.active .select-option-label').textContent()).toBe('Light warm-up');
    expect(await list.locator('.selected .select-check').count()).toBe(1);
    expect(await list.locator('.select-option-hint').allTextContents()).toEqual([
      '24 exercises · 3 per break',
      '24 exercises · 3 per break',
      '18 exercises · 3 per break',
    ]);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await list.waitFor({ state: 'detached' });
    expect(await button.evaluate((element) => element === document.activeElement)).toBe(true);
    expect(await page.locator('.select-value').textContent()).toBe('Strength');
    await expect.poll(async () => JSON.parse((await stored('zt.settings')) ?? '{}').group).toBe('strength');
    expect(await page.locator('.exercise.current .badge').count()).toBe(1);

    await page.keyboard.press('ArrowUp');
    await list.waitFor();
    await page.keyboard.press('Escape');
    await list.waitFor({ state: 'detached' });
    expect(await page.locator('.select-value').textContent()).toBe('Strength');
  });

  it('closes on a press outside and shows own sets under My sets with their hints', async () => {
    const set = {
      id: 'set_morning',
      name: 'Morning',
      description: '',
      color: 'violet',
      perBreak: 1,
      exercises: [
        { id: 'ex_1', name: 'Reach up', description: 'Both arms high.' },
        { id: 'ex_2', name: 'Neck rolls', description: '' },
      ],
      createdAt: iso(NOW - HOUR),
      updatedAt: iso(NOW - HOUR),
    };
    const { page } = await open({ store: { 'zt.customSets': json([set]), ...settings({ group: 'set_morning' }) } });
    expect(await page.locator('.select-value').textContent()).toBe('Morning');
    expect(await page.getByRole('button', { name: 'Edit: Morning' }).isVisible()).toBe(true);
    expect(await page.locator('.exercise-name').allTextContents()).toEqual(['Reach up', 'Neck rolls']);
    await page.locator('.select-button').click();
    const list = page.getByRole('listbox');
    await list.waitFor();
    expect(await list.locator('.select-group-title').textContent()).toBe('My sets');
    expect(await list.locator('[data-index="7"] .select-option-hint').textContent()).toBe('2 exercises');
    await page.locator('.stage').click({ position: { x: 10, y: 10 } });
    await list.waitFor({ state: 'detached' });
  });
});

describe('sets from the editor', () => {
  const ownSet = {
    id: 'set_desk',
    name: 'Desk',
    description: '',
    color: 'blue',
    perBreak: 1,
    exercises: [
      { id: 'ex_a', name: 'Alpha', description: '' },
      { id: 'ex_b', name: 'Bravo', description: '' },
      { id: 'ex_c', name: 'Charlie', description: '' },
    ],
    createdAt: iso(NOW - HOUR),
    updatedAt: iso(NOW - HOUR),
  };

  it('a new set becomes the current group and today’s list starts on its first exercise', async () => {
    const { page, stored } = await open();
    await page.locator('.select-button').click();
    await page.locator('.select-create').click();
    const dialog = page.getByRole('dialog');
    await dialog.getByLabel('Set name').fill('Evening');
    await dialog.getByLabel('Exercise 1').fill('Hops');
    await dialog.getByLabel('Set name').press('Enter');
    await dialog.waitFor({ state: 'detached' });
    await page.locator('.exercise.current .exercise-name', { hasText: 'Hops' }).waitFor();
    expect(await page.locator('.exercise-name').allTextContents()).toEqual(['Hops']);
    const [saved] = JSON.parse((await stored('zt.customSets')) ?? '[]') as { id: string; exercises: { id: string }[] }[];
    await expect.poll(async () => JSON.parse((await stored('zt.settings')) ?? '{}').group).toBe(saved.id);
    expect(await stored('zt.currentExercise')).toBe(json(saved.exercises[0].id));
  });

  it('editing the current set keeps the current exercise where its entry went', async () => {
    const { page, stored } = await open({
      store: {
        'zt.customSets': json([ownSet]),
        ...settings({ group: 'set_desk' }),
        ...stats([done('ex_a', NOW - HOUR)]),
        'zt.currentExercise': json('ex_b'),
      },
    });
    expect(await page.locator('.exercise.current .exercise-name').textContent()).toBe('Bravo');
    await page.getByRole('button', { name: 'Edit: Desk' }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByRole('button', { name: 'Remove Alpha' }).click();
    await dialog.getByRole('button', { name: 'Save changes' }).click();
    await dialog.waitFor({ state: 'detached' });
    expect(await page.locator('.exercise-name').allTextContents()).toEqual(['Bravo', 'Charlie']);
    expect(await page.locator('.exercise.current .exercise-name').textContent()).toBe('Bravo');
    expect(await stored('zt.currentExercise')).toBe(json('ex_b'));
  });
});

describe('the stage on a wide window', () => {
  const stageBox = (page: import('playwright-core').Page) =>
    page.locator('.stage').evaluate((stage) => {
      const box = stage.getBoundingClientRect();
      return { top: box.top, bottom: box.bottom, height: box.height, variable: (stage as HTMLElement).style.getPropertyValue('--stage-h') };
    });

  it('taller than the window, it scrolls until its bottom shows, sticks there, and sticks to the top on the way back', async () => {
    const { page } = await open({
      viewport: { width: 1000, height: 700 },
      store: { ...settings({ group: 'back_day' }), 'zt.timer': json({ phase: 'alert', endsAt: null, durationMs: 0 }) },
    });
    await page.locator('.ring-alert').waitFor();
    const first = await stageBox(page);
    expect(first.height).toBeGreaterThan(700 - 48);
    expect(first.variable).toBe(`${first.height}px`);

    const scrollTo = async (y: number, step: number) => {
      let at = await page.evaluate(() => window.scrollY);
      while (at !== y) {
        await page.mouse.wheel(0, step);
        await page.waitForFunction((before) => window.scrollY !== before, at);
        at = await page.evaluate(() => window.scrollY);
      }
    };
    await page.mouse.move(500, 400);
    // Down: the style sheet already holds it 24 px above the window's bottom.
    await scrollTo(450, 150);
    expect((await stageBox(page)).bottom).toBeCloseTo(700 - 24, 0);
    const bottom = await page.evaluate(() => document.documentElement.scrollHeight - window.innerHeight);
    await scrollTo(bottom, 150);

    // Up: frozen where it stood, it comes down with the page until its top is 24 px from the top.
    await page.mouse.wheel(0, -150);
    await page.waitForFunction(() => document.querySelector<HTMLElement>('.stage')?.style.position === 'relative');
    await page.waitForFunction(() => {
      window.scrollBy(0, -100);
      return document.querySelector<HTMLElement>('.stage')?.style.position === 'sticky';
    });
    const up = await stageBox(page);
    expect(up.top).toBeCloseTo(24, 0);
    expect(await page.locator('.stage').evaluate((stage) => (stage as HTMLElement).style.top)).toBe('24px');

    // A resize hands it back to the style sheet.
    await page.setViewportSize({ width: 1000, height: 690 });
    await page.waitForFunction(() => document.querySelector<HTMLElement>('.stage')?.style.position === '');
  });

  it('at 820 pixels the stage stands first, above the list, and keeps no style of its own', async () => {
    const { page } = await open({
      viewport: { width: 820, height: 700 },
      store: { ...settings({ group: 'back_day' }), 'zt.timer': json({ phase: 'alert', endsAt: null, durationMs: 0 }) },
    });
    await page.locator('.ring-alert').waitFor();
    for (let i = 0; i < 6; i++) await page.mouse.wheel(0, 200);
    await page.waitForFunction(() => window.scrollY > 500);
    expect(await page.locator('.stage').evaluate((stage) => (stage as HTMLElement).style.position)).toBe('');
    const [stage, sidebar] = await Promise.all([page.locator('.stage').boundingBox(), page.locator('.sidebar').boundingBox()]);
    expect(stage && sidebar && stage.y < sidebar.y).toBe(true);
  });
});
