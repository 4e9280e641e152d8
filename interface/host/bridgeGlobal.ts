// The global the desktop host injects, frozen, before any document script runs.
// Only its presence is looked at here; the calls go through ./bridge, which is
// loaded on first use.

/** What the host's injected `window.__ZENTREL__` offers the interface. */
export interface HostBridgeGlobal {
  /** One command to the host; resolves with its JSON answer or rejects with the error text. */
  invoke(cmd: string, args?: Record<string, unknown>, options?: unknown): Promise<unknown>;
  /** The host calls `callback` with every event it sends to `channel`. */
  listen(channel: string, callback: (message: unknown) => void): void;
  unlisten(channel: string): void;
}

type WithBridge = { __ZENTREL__?: unknown };

function isHostBridge(value: unknown): value is HostBridgeGlobal {
  if (typeof value !== 'object' || value === null) return false;
  const bridge = value as Record<string, unknown>;
  return typeof bridge.invoke === 'function' && typeof bridge.listen === 'function' && typeof bridge.unlisten === 'function';
}

/** The injected bridge, or null outside the desktop host. */
export function hostBridgeGlobal(scope: object = globalThis): HostBridgeGlobal | null {
  const candidate = (scope as WithBridge).__ZENTREL__;
  return isHostBridge(candidate) ? candidate : null;
}
