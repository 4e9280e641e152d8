// A desktop host whose updater answers from a script: which version the
// manifest offers (or an error), and a download that the test settles itself.
import { act } from 'preact/test-utils';
import { vi } from 'vitest';
import { installFakeBridge, settle, type FakeBridge } from '../engine/fakes';

export interface Deferred {
  promise: Promise<unknown>;
  resolve(value?: unknown): void;
  reject(reason: unknown): void;
}

export function deferred(): Deferred {
  let resolve!: (value?: unknown) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<unknown>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

export class FakeUpdater {
  /** What the next check finds: a version, nothing, or an error text the host rejects with. */
  offered: string | null | { error: string } = null;
  /** False when the host reports a copy it will not replace (the package manager updates it). */
  installable = true;
  /** Settles each download; a fresh one per install when left unset. */
  download: Deferred | null = null;
  private nextRid = 1;

  constructor(readonly bridge: FakeBridge) {
    bridge.answers.set('plugin:updater|check', () => {
      const offered = this.offered;
      if (offered === null) return null;
      if (typeof offered === 'object') throw offered.error;
      return { rid: this.nextRid++, currentVersion: '0.1.4', version: offered, date: null, body: 'Fixes', installable: this.installable };
    });
    bridge.answers.set('plugin:updater|download_and_install', () => {
      this.download ??= deferred();
      return this.download.promise;
    });
    // The real restart replaces the process and never answers.
    bridge.answers.set('plugin:process|restart', () => new Promise(() => {}));
  }

  checks(): number {
    return this.bridge.commands().filter((cmd) => cmd === 'plugin:updater|check').length;
  }

  argsOf(cmd: string): Array<Record<string, unknown> | undefined> {
    return this.bridge.calls.filter((call) => call.cmd === cmd).map((call) => call.args);
  }
}

export function installFakeUpdater(): { updater: FakeUpdater; remove: () => void } {
  const { bridge, remove } = installFakeBridge();
  return { updater: new FakeUpdater(bridge), remove };
}

/** Lets pending answers arrive and the views draw them. */
export async function flush(): Promise<void> {
  await act(async () => {
    await settle();
  });
}

export async function advance(ms: number): Promise<void> {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
    await settle();
  });
}
