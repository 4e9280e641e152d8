import type { IdPrefix } from './records';

/** A source of random UUIDs, or null where the platform has none. */
export type UuidSource = (() => string) | null;

// randomUUID exists only in secure contexts, which an app's own scheme need not be.
function platformUuidSource(): UuidSource {
  const crypto = globalThis.crypto as Crypto | undefined;
  return typeof crypto?.randomUUID === 'function' ? () => crypto.randomUUID() : null;
}

/** `<prefix>_<uuid>`; without a UUID source, the epoch milliseconds and a random fraction, both in base 36. */
export function makeId(prefix: IdPrefix, uuid: UuidSource = platformUuidSource()): string {
  if (uuid) {
    try {
      return `${prefix}_${uuid()}`;
    } catch {
      // Fall through to the time-based form.
    }
  }
  return `${prefix}_${Date.now().toString(36)}${Math.random().toString(36).slice(2)}`;
}
