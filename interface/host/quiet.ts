// The desktop's quiet as the host reports it: whether another program fills the
// screen or the desktop is in do-not-disturb. Everything the host sends is
// checked here; a malformed event is dropped.
import type { QuietState } from '../engine/quietRule';
import type { BridgeModule } from './index';

export type QuietBridge = Pick<BridgeModule, 'invoke' | 'Channel'>;

export interface QuietSource {
  /** Watches the desktop only while the setting is on. */
  configure(watch: boolean): void;
  /** Closes the channel; later calls do nothing. */
  dispose(): void;
}

/** The quiet state in a channel message, or null for anything malformed. */
export function quietStateFrom(message: unknown): QuietState | null {
  if (typeof message !== 'object' || message === null || Array.isArray(message)) return null;
  const { quiet, reason } = message as Record<string, unknown>;
  if (quiet === false && reason === null) return { quiet: false, reason: null };
  if (quiet === true && (reason === 'fullscreen' || reason === 'dnd')) return { quiet: true, reason };
  return null;
}

const ignore = () => {};

/** Listens for the quiet; the host sends the state at once and on every change. */
export function connectQuiet(loadBridge: () => Promise<QuietBridge>, onState: (state: QuietState) => void): QuietSource {
  let disposed = false;
  let channel: { close(): void } | null = null;
  const bridge = loadBridge().then((module) => {
    if (disposed) return module;
    channel = new module.Channel((message) => {
      const state = quietStateFrom(message);
      if (state && !disposed) onState(state);
    });
    module.invoke('plugin:quiet|listen', { channel }).catch(ignore);
    return module;
  });
  bridge.catch(ignore);
  return {
    configure(watch) {
      if (!disposed) bridge.then((module) => module.invoke('plugin:quiet|configure', { watch })).catch(ignore);
    },
    dispose() {
      disposed = true;
      channel?.close();
      channel = null;
    },
  };
}
