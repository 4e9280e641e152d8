/** Finding and using the window's controls by what the user sees, and reading the page's store. */
import en from '../../../store/locales/en.json';
import type { Settings } from '../../../store/records';
import { elementArgument, type ElementId, type Locator, type WebDriverSession } from './webdriver';

/** Long enough for a loaded two-core machine; a state that never comes still fails. */
export const SCREEN_TIMEOUT_MS = 20_000;

/** `text` as an XPath string literal; texts such as "Today's" hold one kind of quote. */
function xpathLiteral(text: string): string {
  if (!text.includes("'")) return `'${text}'`;
  if (!text.includes('"')) return `"${text}"`;
  return `concat(${text.split("'").map((part) => `'${part}'`).join(`, "'", `)})`;
}

/** An element whose whole visible text is `text`, optionally inside the element `within` (an XPath). */
export function withText(tag: string, text: string, within = ''): Locator {
  return { using: 'xpath', value: `${within}//${tag}[normalize-space(.)=${xpathLiteral(text)}]` };
}

export function button(text: string, within = ''): Locator {
  return withText('button', text, within);
}

/** The input that a label with exactly this text names. */
export function field(label: string): Locator {
  return { using: 'xpath', value: `//*[@id=//label[normalize-space(.)=${xpathLiteral(label)}]/@for]` };
}

export function css(selector: string): Locator {
  return { using: 'css selector', value: selector };
}

/** The first element the locator finds, once there is one. */
export async function waitForElement(session: WebDriverSession, locator: Locator, timeoutMs = SCREEN_TIMEOUT_MS): Promise<ElementId> {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const [found] = await session.findElements(locator);
    if (found) return found;
    if (Date.now() > until) throw new Error(`nothing on screen matches ${locator.value}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

/** Waits for the control and clicks it with the pointer. */
export async function clickOn(session: WebDriverSession, locator: Locator): Promise<void> {
  const element = await waitForElement(session, locator);
  // The driver aims at where the element is when asked; one still growing into place (a popover's
  // opening) would take the click somewhere else.
  await session.waitFor(
    `const element = arguments[0];
     return document.getAnimations().every((animation) => {
       const target = animation.effect && animation.effect.target;
       return animation.playState !== 'running' || !target || !target.contains(element) ||
         !Number.isFinite(animation.effect.getComputedTiming().endTime);
     });`,
    SCREEN_TIMEOUT_MS,
    elementArgument(element),
  );
  await session.click(element);
}

export async function typeInto(session: WebDriverSession, locator: Locator, text: string): Promise<void> {
  await session.sendKeys(await waitForElement(session, locator), text);
}

/** Waits until the form field the locator finds holds exactly `value`. */
export async function waitForValue(session: WebDriverSession, locator: Locator, value: string): Promise<void> {
  await session.waitFor(
    `const [using, selector, value] = arguments;
     const element = using === 'xpath'
       ? document.evaluate(selector, document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue
       : document.querySelector(selector);
     return element !== null && element.value === value;`,
    SCREEN_TIMEOUT_MS,
    locator.using,
    locator.value,
    value,
  );
}

/** A text of the tables with its `{{name}}` placeholders filled in. */
export function fill(text: string, values: Record<string, string | number>): string {
  return text.replace(/\{\{(\w+)\}\}/g, (_, name: string) => String(values[name]));
}

/** The WebDriver key code of Enter. */
export const ENTER = '\uE007';

/** Every `zt.` record of the page's local storage, as stored text. */
export function storedRecords(session: WebDriverSession): Promise<Record<string, string>> {
  return session.execute(`
    const records = {};
    for (let i = 0; i < localStorage.length; i++) {
      const key = localStorage.key(i);
      if (key.startsWith('zt.')) records[key] = localStorage.getItem(key);
    }
    return records;`);
}

/** The parsed JSON record under `key`, or null when there is none. */
export async function storedJson<T>(session: WebDriverSession, key: string): Promise<T | null> {
  const text = await session.execute<string | null>('return localStorage.getItem(arguments[0])', key);
  return text === null ? null : (JSON.parse(text) as T);
}

/** Writes records as the application would have stored them (JSON texts). */
export async function storeJson(session: WebDriverSession, records: Record<string, unknown>): Promise<void> {
  await session.execute(
    `for (const [key, value] of Object.entries(arguments[0])) localStorage.setItem(key, JSON.stringify(value));`,
    records,
  );
}

/** Sets the shortest work period the settings offer, once the screen is up, and reloads to read it. */
export async function oneMinuteWork(session: WebDriverSession): Promise<void> {
  await waitForElement(session, button(en.actions.start));
  const settings = await session.waitFor<Settings>(`return JSON.parse(localStorage.getItem('zt.settings'))`, SCREEN_TIMEOUT_MS);
  await storeJson(session, { 'zt.settings': { ...settings, workMinutes: 1 } });
  await session.execute('location.reload()');
  await session.waitFor('return document.readyState === "complete"', SCREEN_TIMEOUT_MS);
}

/** Waits until the progress ring shows `phase`. */
export async function waitForPhase(session: WebDriverSession, phase: string): Promise<void> {
  await session.waitFor('return document.querySelector(".ring.ring-" + arguments[0]) !== null', SCREEN_TIMEOUT_MS, phase);
}

/** Waits until the window's document title reads `title`. */
export async function waitForTitle(session: WebDriverSession, title: string): Promise<void> {
  await session.waitFor('return document.title === arguments[0]', SCREEN_TIMEOUT_MS, title);
}

/** The visible text of the first element the selector finds, once it holds `expected`. */
export async function waitForTextOf(session: WebDriverSession, selector: string, expected: string): Promise<void> {
  await session.waitFor(
    'const e = document.querySelector(arguments[0]); return e !== null && e.textContent.trim() === arguments[1];',
    SCREEN_TIMEOUT_MS,
    selector,
    expected,
  );
}
