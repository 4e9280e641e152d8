// The host seam: what the interface runs in, and the bridge module on demand.
export * from './environment';
export type { HostBridgeGlobal } from './bridgeGlobal';

export type BridgeModule = typeof import('./bridge');

let bridgeModule: Promise<BridgeModule> | null = null;

/** The bridge module, loaded the first time a host command is needed. */
export function loadBridge(): Promise<BridgeModule> {
  bridgeModule ??= import('./bridge').catch((error: unknown) => {
    // A failed load is tried again on the next call instead of failing for good.
    bridgeModule = null;
    throw error;
  });
  return bridgeModule;
}
