import type { Locator, Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { json, type OpenApp } from '../harness/app';
import { browserSession } from '../harness/session';

const session = browserSession();
/** The page the test opened last; the session closes it after the test. */
let app: OpenApp | undefined;

const CREATED = '2025-01-10T08:00:00.000Z';

interface StoredEntry {
  id: string;
  name: string;
  description: string;
  catalogId?: string;
}
interface StoredSet {
  id: string;
  name: string;
  perBreak?: number;
  color?: string;
  exercises: StoredEntry[];
}

function ownSet(entries: number, patch: Partial<StoredSet> = {}): StoredSet {
  return {
    id: 'set_desk',
    name: 'Desk',
    perBreak: 1,
    color: 'blue',
    exercises: Array.from({ length: entries }, (_, i) => ({ id: `ex_${i + 1}`, name: `Move ${i + 1}`, description: '' })),
    ...patch,
    ...{ description: '', createdAt: CREATED, updatedAt: CREATED },
  };
}

async function open(group: string, sets: StoredSet[] = []): Promise<Page> {
  app = await session.open({
    store: { 'zt.settings': json({ group }), 'zt.customSets': json(sets) },
  });
  return app.page;
}

async function stored<T>(key: string): Promise<T | null> {
  const text = await app?.stored(key);
  return text ? (JSON.parse(text) as T) : null;
}

const editor = (page: Page) => page.locator('dialog.modal:not(.catalog):not(.exercise-editor)');
const rowNames = (page: Page) => editor(page).locator('.draft-item .draft-name').allInnerTexts();
const handle = (page: Page, name: string) => editor(page).getByRole('button', { name: `Drag ${name}.` });
const chooserValue = (page: Page) => page.locator('.select-button .select-value').innerText();

async function dragBy(page: Page, grip: Locator, dy: number, steps = 12): Promise<void> {
  const box = await grip.boundingBox();
  if (!box) throw new Error('handle not on screen');
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= steps; i += 1) await page.mouse.move(x, y + (dy * i) / steps);
  await page.mouse.up();
}

describe('set editor', () => {
  it('copying "Back, all day" opens the copy selected, teal, 3 per break, 24 ex_ entries, and stores nothing until save', async () => {
    const page = await open('back_day');
    await page.getByRole('button', { name: 'Copy: Back, all day' }).click();
    const dialog = editor(page);
    await dialog.waitFor();
    const name = dialog.getByLabel('Set name');
    expect(await name.inputValue()).toBe('Back, all day (copy)');
    expect(
      await name.evaluate((field: HTMLInputElement) => [
        field === document.activeElement,
        field.selectionStart,
        field.selectionEnd,
      ]),
    ).toEqual([true, 0, 'Back, all day (copy)'.length]);
    expect(await dialog.locator('.color-swatch.active').getAttribute('aria-label')).toBe('Teal');
    expect(await dialog.locator('.set-per-break .active').innerText()).toBe('3');
    const ids = await dialog.locator('.draft-item').evaluateAll((rows) => rows.map((row) => row.getAttribute('data-drag-id')));
    expect(ids).toHaveLength(24);
    expect(ids.every((id) => /^ex_[0-9a-f-]{36}$/.test(id ?? ''))).toBe(true);
    expect(await app?.stored('zt.customSets')).toBe('[]');

    await dialog.getByRole('button', { name: 'Save set' }).click();
    await dialog.waitFor({ state: 'detached' });
    const [saved] = (await stored<StoredSet[]>('zt.customSets')) ?? [];
    expect(saved).toMatchObject({ name: 'Back, all day (copy)', color: 'teal', perBreak: 3 });
    expect(saved.exercises.map((entry) => entry.id)).toEqual(ids);
    await expect.poll(async () => (await stored<{ group: string }>('zt.settings'))?.group).toBe(saved.id);
    expect(await chooserValue(page)).toBe('Back, all day (copy)');
  });

  it('saves a set with only a name and a filled-in draft', async () => {
    const page = await open('warmup');
    await page.locator('.select-button').click();
    await page.locator('.select-create').click();
    const dialog = editor(page);
    await dialog.waitFor();
    expect(await dialog.locator('.modal-hint').innerText()).toBe('Enter a name and add at least one exercise');
    await dialog.getByLabel('Set name').fill('Evening');
    await dialog.getByLabel('Exercise 1').fill('Hops');
    expect(await dialog.locator('.modal-hint').count()).toBe(0);
    await dialog.getByLabel('Set name').press('Enter');
    await dialog.waitFor({ state: 'detached' });
    const [saved] = (await stored<StoredSet[]>('zt.customSets')) ?? [];
    expect(saved).toMatchObject({ name: 'Evening', color: 'orange', perBreak: 1 });
    expect(saved.exercises).toEqual([{ id: expect.stringMatching(/^ex_/), name: 'Hops', description: '' }]);
    expect(await chooserValue(page)).toBe('Evening');
  });

  it('with 4 per break and 9 entries labels rows 1, 5 and 9 as BREAK 1, 2 and 3', async () => {
    const page = await open('set_desk', [ownSet(9, { perBreak: 4 })]);
    await page.getByRole('button', { name: 'Edit: Desk' }).click();
    const rows = editor(page).locator('.draft-item');
    await rows.first().waitFor();
    const labels = await rows.evaluateAll((items) =>
      items.map((item) => {
        const before = getComputedStyle(item, '::before');
        return before.content === 'none' ? null : `${before.textTransform} ${item.getAttribute('data-block-label')}`;
      }),
    );
    expect(labels).toEqual(['uppercase Break', null, null, null, 'uppercase Break', null, null, null, 'uppercase Break']);
  });

  it('reorders with the arrow keys on a handle, keeping the focus on it', async () => {
    const page = await open('set_desk', [ownSet(3)]);
    await page.getByRole('button', { name: 'Edit: Desk' }).click();
    await handle(page, 'Move 1').focus();
    await page.keyboard.press('ArrowDown');
    expect(await rowNames(page)).toEqual(['Move 2', 'Move 1', 'Move 3']);
    await expect.poll(() => handle(page, 'Move 1').evaluate((button) => button === document.activeElement)).toBe(true);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    expect(await rowNames(page)).toEqual(['Move 2', 'Move 3', 'Move 1']);
    await page.keyboard.press('ArrowUp');
    await expect.poll(() => rowNames(page)).toEqual(['Move 2', 'Move 1', 'Move 3']);
    await editor(page).getByRole('button', { name: 'Save changes' }).click();
    await editor(page).waitFor({ state: 'detached' });
    const [saved] = (await stored<StoredSet[]>('zt.customSets')) ?? [];
    expect(saved.exercises.map((entry) => entry.id)).toEqual(['ex_2', 'ex_1', 'ex_3']);
  });

  it('reorders by dragging a handle, the row following the pointer', { timeout: 90_000 }, async () => {
    const page = await open('set_desk', [ownSet(4)]);
    await page.getByRole('button', { name: 'Edit: Desk' }).click();
    const rows = editor(page).locator('.draft-item');
    await rows.first().waitFor();
    // Clear of the dialog's auto-scroll edges: a drop there would depend on how many frames pass
    // before the button is released.
    await rows.first().evaluate((row) => row.scrollIntoView({ block: 'center' }));
    const [first, third] = await Promise.all([rows.nth(0).boundingBox(), rows.nth(2).boundingBox()]);
    if (!first || !third) throw new Error('rows not on screen');
    await dragBy(page, handle(page, 'Move 1'), third.y - first.y + 5);
    expect(await rowNames(page)).toEqual(['Move 2', 'Move 3', 'Move 1', 'Move 4']);
    expect(await editor(page).locator('.draft-item.dragging').count()).toBe(0);
    await dragBy(page, handle(page, 'Move 4'), -1000);
    expect(await rowNames(page)).toEqual(['Move 4', 'Move 2', 'Move 3', 'Move 1']);
  });

  it('dragging to the bottom edge scrolls the dialog body and keeps reordering', { timeout: 90_000 }, async () => {
    const page = await open('back_day');
    await page.setViewportSize({ width: 1000, height: 600 });
    await page.getByRole('button', { name: 'Copy: Back, all day' }).click();
    const scroll = editor(page).locator('.modal-scroll');
    const firstName = (await rowNames(page))[0];
    const grip = handle(page, firstName);
    await grip.scrollIntoViewIfNeeded();
    const box = await grip.boundingBox();
    const area = await scroll.boundingBox();
    if (!box || !area) throw new Error('not on screen');
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 2, area.y + area.height - 20, { steps: 8 });
    const before = await scroll.evaluate((element) => element.scrollTop);
    await expect.poll(() => scroll.evaluate((element) => element.scrollTop), { timeout: 10_000 }).toBeGreaterThan(before + 400);
    // The target follows the scrolling frame by frame; on a loaded machine frames come late.
    await expect.poll(async () => (await rowNames(page)).indexOf(firstName), { timeout: 10_000 }).toBeGreaterThan(5);
    await page.mouse.up();
    const names = await rowNames(page);
    expect(names.indexOf(firstName)).toBeGreaterThan(5);
  });

  it('deleting the current set returns to "Light warm-up"', async () => {
    const page = await open('set_desk', [ownSet(2)]);
    expect(await chooserValue(page)).toBe('Desk');
    await page.getByRole('button', { name: 'Edit: Desk' }).click();
    const dialog = editor(page);
    await dialog.getByRole('button', { name: 'Delete set' }).click();
    expect(await dialog.locator('.delete-confirm').innerText()).toContain('Delete this set?');
    await dialog.getByRole('button', { name: 'Delete', exact: true }).click();
    await dialog.waitFor({ state: 'detached' });
    expect(await stored('zt.customSets')).toEqual([]);
    // The settings are written after the redraw that closed the dialog.
    await expect.poll(async () => (await stored<{ group: string }>('zt.settings'))?.group).toBe('warmup');
    expect(await chooserValue(page)).toBe('Light warm-up');
  });

  it('Escape asks before dropping a change, closes without saving and gives the focus back', async () => {
    const page = await open('set_desk', [ownSet(2)]);
    const opener = page.getByRole('button', { name: 'Edit: Desk' });
    await opener.click();
    await editor(page).getByLabel('Set name').fill('Renamed');
    await page.keyboard.press('Escape');
    const keep = editor(page).getByRole('button', { name: 'Keep editing' });
    await expect.poll(() => keep.evaluate((button) => button === document.activeElement)).toBe(true);
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Enter');
    await editor(page).waitFor({ state: 'detached' });
    expect((await stored<StoredSet[]>('zt.customSets'))?.[0].name).toBe('Desk');
    expect(await opener.evaluate((button) => button === document.activeElement)).toBe(true);
  });
});
