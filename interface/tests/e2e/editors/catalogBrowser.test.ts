import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import type { OpenApp } from '../harness/app';
import { browserSession } from '../harness/session';

const { open } = browserSession();
/** The page the test opened last; the session closes it after the test. */
let app: OpenApp | undefined;

interface StoredExercise {
  id: string;
  basedOn?: string;
  text: { name: string; short: string; steps: string[] };
}

/** The catalog browser, opened from a new set's "From catalog". */
async function openBrowser(): Promise<Page> {
  app = await open();
  const { page } = app;
  await page.locator('.select-button').click();
  await page.locator('.select-create').click();
  await page.getByRole('button', { name: 'From catalog' }).click();
  await page.locator('dialog.catalog .picker-item').first().waitFor();
  return page;
}

const browserDialog = (page: Page) => page.locator('dialog.catalog');
const exerciseEditor = (page: Page) => page.locator('dialog.exercise-editor');
const subtitle = (page: Page) => browserDialog(page).locator('.catalog-header .modal-subtitle').innerText();
const chip = (page: Page, name: string) => browserDialog(page).locator('.catalog-side').getByRole('button', { name, exact: true });
const storedExercises = async () => JSON.parse((await app?.stored('zt.userExercises')) ?? '[]') as StoredExercise[];

async function editPlank(page: Page): Promise<void> {
  await browserDialog(page).getByRole('searchbox', { name: 'Find an exercise' }).fill('plank');
  await browserDialog(page).locator('.picker-item', { hasText: /^Plank/ }).first().click();
  await browserDialog(page).locator('.catalog-card-footer').getByRole('button', { name: 'Edit' }).click();
  await exerciseEditor(page).waitFor();
}

describe('catalog browser', () => {
  it('keeps area legs or glutes, then only those that are also strength', async () => {
    const page = await openBrowser();
    expect(await subtitle(page)).toBe('135 exercises');
    await chip(page, 'Legs').click();
    await chip(page, 'Glutes').click();
    await expect.poll(() => subtitle(page)).toBe('51 exercises');
    await chip(page, 'Strength').click();
    await expect.poll(() => subtitle(page)).toBe('19 exercises');
    expect(await browserDialog(page).locator('.picker-item').count()).toBe(19);
    await browserDialog(page).getByRole('button', { name: 'Reset filters' }).click();
    await expect.poll(() => subtitle(page)).toBe('135 exercises');
  });

  it('editing plank and saving at once creates "Plank", marked Mine and selected; "Make a copy" names it "Plank (copy)"', async () => {
    const page = await openBrowser();
    await editPlank(page);
    expect(await exerciseEditor(page).locator('.editor-notice').innerText()).toContain('built-in exercise');
    await exerciseEditor(page).getByRole('button', { name: 'Save a copy' }).click();
    await exerciseEditor(page).waitFor({ state: 'detached' });
    const [plank] = await storedExercises();
    expect(plank).toMatchObject({ basedOn: 'plank', text: { name: 'Plank' } });
    expect(plank.id).toMatch(/^ux_/);
    const first = browserDialog(page).locator('.picker-item').first();
    expect(await first.locator('.own-mark').innerText()).toBe('Mine');
    expect(await first.getAttribute('class')).toContain('active');

    await browserDialog(page).locator('.catalog-card-footer').getByRole('button', { name: 'Edit' }).click();
    const submit = exerciseEditor(page).getByRole('button', { name: 'Save set' });
    expect(await submit.isDisabled()).toBe(true);
    await exerciseEditor(page).getByLabel('In short, for the list').fill('Hold it.');
    await submit.click();
    await exerciseEditor(page).getByRole('button', { name: 'Make a copy' }).click();
    await exerciseEditor(page).waitFor({ state: 'detached' });
    expect((await storedExercises()).map((exercise) => exercise.text.name)).toEqual(['Plank (copy)', 'Plank']);
    expect(await browserDialog(page).locator('.picker-item.active .draft-name').innerText()).toContain('Plank (copy)');
  });

  it('saves a technique with an empty line and spaces around a line as exactly two steps', async () => {
    const page = await openBrowser();
    await browserDialog(page).getByRole('button', { name: '+ New exercise' }).click();
    const editor = exerciseEditor(page);
    await editor.getByLabel('Name').fill('Wall press');
    await editor.getByLabel(/^Technique/).fill('Lean\n\n   Press   ');
    await editor.getByRole('button', { name: 'Save set' }).click();
    await editor.waitFor({ state: 'detached' });
    const [made] = await storedExercises();
    expect(made.text.steps).toEqual(['Lean', 'Press']);
    expect(made).not.toHaveProperty('basedOn');
  });

  it('takes the chosen exercise into the set editor’s draft and closes', async () => {
    const page = await openBrowser();
    await browserDialog(page).locator('.picker-item', { hasText: /^Squats/ }).first().dblclick();
    await browserDialog(page).waitFor({ state: 'detached' });
    const draftName = page.getByLabel('Exercise 1');
    expect(await draftName.inputValue()).toBe('Squats');
    await expect.poll(() => draftName.evaluate((field) => field === document.activeElement)).toBe(true);
  });
});
