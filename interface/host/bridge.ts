// The interface's side of the command bridge: commands, event channels and
// resource handles. Loaded on first use (see ./index.ts), so a plain browser
// never fetches it.
import { hostBridgeGlobal, type HostBridgeGlobal } from './bridgeGlobal';

export type InvokeArgs = Record<string, unknown>;

/** How a channel travels inside a command's arguments. */
export const CHANNEL_PREFIX = '__CHANNEL__:';

function requireBridge(): HostBridgeGlobal {
  const bridge = hostBridgeGlobal();
  if (!bridge) throw new Error('The desktop host bridge is not available: the interface is not running inside the Zentrel window.');
  return bridge;
}

let nextChannelId = 1;

/**
 * A callback the host can call back with events (download progress). It is
 * registered with the host when made; `close` unregisters it.
 */
export class Channel<T = unknown> {
  readonly id: string;
  /** Receives every event; may be left unset when the events are of no interest. */
  onmessage: ((message: T) => void) | null = null;

  constructor(onmessage?: (message: T) => void) {
    this.id = String(nextChannelId++);
    if (onmessage) this.onmessage = onmessage;
    requireBridge().listen(this.id, (message) => this.onmessage?.(message as T));
  }

  close(): void {
    hostBridgeGlobal()?.unlisten(this.id);
  }

  /** The reference text the host reads in a command's arguments. */
  toJSON(): string {
    return `${CHANNEL_PREFIX}${this.id}`;
  }
}

/** A host-side object behind a numeric id, released with `close`. */
export class Resource {
  constructor(readonly rid: number) {}

  close(): Promise<void> {
    return invoke('plugin:resources|close', { rid: this.rid }).then(() => undefined);
  }
}

// The host's message handler copies values structurally, so channels are
// turned into their reference text before the call.
function wireForm(value: unknown): unknown {
  if (value instanceof Channel) return value.toJSON();
  if (Array.isArray(value)) return value.map(wireForm);
  if (typeof value === 'object' && value !== null && Object.getPrototypeOf(value) === Object.prototype) {
    return Object.fromEntries(Object.entries(value).map(([key, item]) => [key, wireForm(item)]));
  }
  return value;
}

/** Calls a host command; resolves with its JSON answer, rejects with the host's error. */
export function invoke<T = unknown>(cmd: string, args: InvokeArgs = {}, options?: unknown): Promise<T> {
  try {
    return requireBridge().invoke(cmd, wireForm(args) as InvokeArgs, options) as Promise<T>;
  } catch (error) {
    return Promise.reject(error);
  }
}
