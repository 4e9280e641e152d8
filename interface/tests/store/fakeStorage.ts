import type { StorageLike } from '../../store/localStore';

/** Local storage in memory, with a count of writes per key. */
export class MemoryStorage implements StorageLike {
  readonly items = new Map<string, string>();
  readonly writes = new Map<string, number>();

  constructor(initial: Record<string, string> = {}) {
    for (const [key, value] of Object.entries(initial)) this.items.set(key, value);
  }

  getItem(key: string): string | null {
    return this.items.get(key) ?? null;
  }

  setItem(key: string, value: string): void {
    this.items.set(key, value);
    this.writes.set(key, (this.writes.get(key) ?? 0) + 1);
  }
}

/** Storage that is there but refuses every call, as a disabled or broken one does. */
export class ThrowingStorage implements StorageLike {
  getItem(): string | null {
    throw new DOMException('The operation is insecure.', 'SecurityError');
  }

  setItem(): void {
    throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
  }
}

/** Reads work, writes fail: a full storage. */
export class FullStorage extends MemoryStorage {
  override setItem(): void {
    throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
  }
}

/** Writes fail while `failing` is set, as with a storage that is full until space is freed. */
export class UnreliableStorage extends MemoryStorage {
  failing = true;

  override setItem(key: string, value: string): void {
    if (this.failing) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    super.setItem(key, value);
  }
}
