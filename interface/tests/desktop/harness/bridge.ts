import type { WebDriverSession } from './webdriver';

export type BridgeAnswer = { ok: unknown } | { error: string };

/** Calls the host through the page's bridge global, as the interface does. */
export function invoke(session: WebDriverSession, cmd: string, args: Record<string, unknown> = {}): Promise<BridgeAnswer> {
  return session.executeAsync<BridgeAnswer>(
    `const done = arguments[arguments.length - 1];
     window.__ZENTREL__.invoke(arguments[0], arguments[1]).then(
       (ok) => done({ ok: ok === undefined ? null : ok }),
       (e) => done({ error: String(e && e.message !== undefined ? e.message : e) }));`,
    cmd,
    args,
  );
}
