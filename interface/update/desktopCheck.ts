// The desktop host's update check: the host's updater fetches and checks the
// signed manifest; the interface only asks, and installs what it offers.
import type { BridgeModule } from '../host';
import type { InstallOffer, ManagedOffer } from './updateOffer';

export type UpdaterBridge = Pick<BridgeModule, 'invoke' | 'Channel' | 'Resource'>;

/** The part of the host's check answer the interface relies on. */
interface FoundUpdate {
  rid: number;
  version: string;
  /** False when the host will not replace this copy: the package manager updates it. */
  installable: boolean;
}

function foundUpdate(answer: unknown): FoundUpdate | null {
  if (answer === null) return null;
  const { rid, version, installable } = (answer ?? {}) as Record<string, unknown>;
  if (typeof rid !== 'number' || typeof version !== 'string' || version === '') {
    throw new Error('plugin:updater|check answered without a resource id and version');
  }
  return { rid, version, installable: installable !== false };
}

/** Resolves with an install offer, a notice of a managed update, or null; rejects when the host's check fails. */
export async function checkDesktopUpdate(loadBridge: () => Promise<UpdaterBridge>): Promise<InstallOffer | ManagedOffer | null> {
  const bridge = await loadBridge();
  const found = foundUpdate(await bridge.invoke('plugin:updater|check'));
  if (!found) return null;
  const { rid, version } = found;
  const release = () => {
    new bridge.Resource(rid).close().catch(() => {
      // Already gone on the host's side: nothing is held any more.
    });
  };
  if (!found.installable) return { kind: 'managed', id: version, release };
  return {
    kind: 'install',
    id: version,
    async install() {
      // The host reports progress on the channel; the banner shows none, so nothing listens.
      const progress = new bridge.Channel();
      try {
        await bridge.invoke('plugin:updater|download_and_install', { onEvent: progress, rid });
      } finally {
        progress.close();
      }
      // Replaces the process: this promise never settles when it works.
      await bridge.invoke('plugin:process|restart');
    },
    release,
  };
}
