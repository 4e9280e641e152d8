// A list kept under one store key: read once, then the list in memory is the
// truth. Every change makes a new list and writes it whole, so a write that
// failed is made good by the next change's write, and nothing is lost meanwhile.

export class PersistedList<T> {
  private list: readonly T[] | null = null;

  /** `read` gives the stored list (never throws); `write` stores one and may fail silently. */
  constructor(
    private readonly read: () => T[],
    private readonly write: (list: readonly T[]) => void,
  ) {}

  /** The current list; the first call reads the store, so merely creating one touches nothing. */
  readonly current = (): readonly T[] => {
    this.list ??= Object.freeze(this.read());
    return this.list;
  };

  /** Makes the list that `change` builds from the current one current, writes it through and returns it. */
  readonly update = (change: (list: readonly T[]) => T[]): readonly T[] => {
    const list = Object.freeze(change(this.current()));
    this.list = list;
    this.write(list);
    return list;
  };
}
