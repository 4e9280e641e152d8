/** A small W3C WebDriver client: just the commands the desktop tests use. */

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export class WebDriverError extends Error {}

/** The key under which W3C WebDriver carries an element reference. */
const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';

/** A reference to an element of the page, as the driver hands it out. */
export type ElementId = string;

export type Locator = { using: 'css selector' | 'xpath'; value: string };

/** The element as a script argument: the page receives the element itself. */
export function elementArgument(element: ElementId): Record<string, string> {
  return { [ELEMENT_KEY]: element };
}

export class WebDriverSession {
  constructor(
    readonly baseUrl: string,
    readonly id: string,
  ) {}

  static async create(baseUrl: string, capabilities: Record<string, unknown>): Promise<WebDriverSession> {
    const value = await request<{ sessionId: string }>(baseUrl, 'POST', '/session', {
      capabilities: { alwaysMatch: capabilities },
    });
    return new WebDriverSession(baseUrl, value.sessionId);
  }

  private call<T>(method: string, path: string, body?: unknown): Promise<T> {
    return request<T>(this.baseUrl, method, `/session/${this.id}${path}`, body);
  }

  title(): Promise<string> {
    return this.call('GET', '/title');
  }

  url(): Promise<string> {
    return this.call('GET', '/url');
  }

  windowRect(): Promise<Rect> {
    return this.call('GET', '/window/rect');
  }

  setWindowRect(rect: Partial<Rect>): Promise<Rect> {
    return this.call('POST', '/window/rect', rect);
  }

  /** Iconifies the window, as its minimise button does. */
  minimize(): Promise<Rect> {
    return this.call('POST', '/window/minimize', {});
  }

  /** Runs `script` as a function body in the page; `arguments` holds `args`. */
  execute<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.call('POST', '/execute/sync', { script, args });
  }

  /** Like execute, but the script resolves by calling `arguments[arguments.length - 1]`. */
  executeAsync<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.call('POST', '/execute/async', { script, args });
  }

  /** Polls `script` until it returns a truthy value. */
  async waitFor<T>(script: string, timeoutMs = 10_000, ...args: unknown[]): Promise<T> {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.execute<T>(script, ...args);
      if (value) return value;
      if (Date.now() > until) throw new WebDriverError(`timed out waiting for: ${script}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  /** Every element the locator finds now, in document order. */
  async findElements(locator: Locator): Promise<ElementId[]> {
    const found = await this.call<Record<string, string>[]>('POST', '/elements', locator);
    return found.map((element) => element[ELEMENT_KEY]);
  }

  /** Clicks the element's centre with the pointer, as a user does (scrolled into view first). */
  async click(element: ElementId): Promise<void> {
    await this.call('POST', `/element/${element}/click`, {});
  }

  /** Types `text` into the element, key by key, after focusing it. */
  async sendKeys(element: ElementId, text: string): Promise<void> {
    await this.call('POST', `/element/${element}/value`, { text });
  }

  async delete(): Promise<void> {
    await this.call('DELETE', '');
  }
}

async function request<T>(baseUrl: string, method: string, path: string, body?: unknown): Promise<T> {
  const response = await fetch(baseUrl + path, {
    method,
    headers: body === undefined ? undefined : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const json = (await response.json()) as { value: T & { error?: string; message?: string } };
  if (!response.ok) {
    throw new WebDriverError(`${method} ${path}: ${json.value?.error ?? response.status} ${json.value?.message ?? ''}`);
  }
  return json.value;
}
