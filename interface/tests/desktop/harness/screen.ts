/** Finding and using the window's controls by what the user sees, and reading the page's store. */
import type { ElementId, Locator, WebDriverSession } from './webdriver';

/** Long enough for a loaded two-core machine; a state that never comes still fails. */
export const SCREEN_TIMEOUT_MS = 20_000;

/** `text` as an XPath string literal; texts such as "Today's" hold one kind of quote. */
function xpathLiteral(text: string): string {
  if (!text.includes("'")) return `'${text}'`;
  if (!text.includes('"')) return `"${text}"`;
  return `concat(${text.split("'").map((part) => `'${part}'`).join(`, "'", `)})`;
}

/** A button whose whole visible text is `text`, optionally inside the element `within` (an XPath). */
export function button(text: string, within = ''): Locator {
  return { using: 'xpath', value: `${within}//button[normalize-space(.)=${xpathLiteral(text)}]` };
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
  await session.click(await waitForElement(session, locator));
}

export async function typeInto(session: WebDriverSession, locator: Locator, text: string): Promise<void> {
  await session.sendKeys(await waitForElement(session, locator), text);
}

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
