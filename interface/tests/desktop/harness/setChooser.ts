/** The set chooser, as a user works it: choosing a set, and making an own set in the set editor. */
import { button, clickOn, css, ENTER, field, SCREEN_TIMEOUT_MS, typeInto, waitForElement, waitForValue, withText } from './screen';
import type { WebDriverSession } from './webdriver';

/** The texts of the tables that the editor is driven by. */
export interface SetEditorTexts {
  customSets: { create: string; name: string; exerciseNamePlaceholder: string; save: string };
}

export interface NewSet {
  name: string;
  perBreak: 1 | 2 | 3 | 4;
  exercises: readonly string[];
}

const chooserList = '//ul[@role="listbox"]';

/** The labels of the chooser's rows, read from the opened list, which is closed again. */
export async function chooserLabels(session: WebDriverSession): Promise<string[]> {
  await clickOn(session, css('.select-button'));
  await waitForElement(session, css('.select-list'));
  const labels = await session.execute<string[]>(
    'return [...document.querySelectorAll(".select-list .select-option-label")].map((e) => e.textContent)',
  );
  await clickOn(session, css('.select-button'));
  return labels;
}

/** Chooses the set with this label and waits until the chooser shows it. */
export async function chooseSet(session: WebDriverSession, label: string): Promise<void> {
  await clickOn(session, css('.select-button'));
  await clickOn(session, withText('span', label, chooserList));
  await waitForElement(session, withText('span', label, '//button[contains(@class, "select-button")]'));
}

/** Creates the set in the editor and waits until the chooser shows it as the current set. */
export async function createSet(session: WebDriverSession, texts: SetEditorTexts, set: NewSet): Promise<void> {
  const { customSets } = texts;
  await clickOn(session, css('.select-button'));
  await clickOn(session, withText('span', customSets.create, chooserList));

  const name = field(customSets.name);
  await typeInto(session, name, set.name);
  await waitForValue(session, name, set.name);
  const perBreak = button(String(set.perBreak), '//div[contains(@class, "set-per-break")]');
  await clickOn(session, perBreak);
  await waitForElement(session, { ...perBreak, value: `${perBreak.value}[@aria-pressed="true"]` });

  const draftName = css(`.exercise-draft input[placeholder="${customSets.exerciseNamePlaceholder}"]`);
  for (const [index, exercise] of set.exercises.entries()) {
    await typeInto(session, draftName, exercise);
    // Enter adds what the field holds, so it waits for the last keystroke to be taken in.
    await waitForValue(session, draftName, exercise);
    await typeInto(session, draftName, ENTER);
    await session.waitFor('return document.querySelectorAll(".draft-item").length === arguments[0]', SCREEN_TIMEOUT_MS, index + 1);
  }
  await clickOn(session, button(customSets.save));
  await waitForElement(session, withText('span', set.name, '//button[contains(@class, "select-button")]'));
}
