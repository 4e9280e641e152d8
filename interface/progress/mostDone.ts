// The exercises done most often.

export interface DoneCount {
  exerciseId: string;
  count: number;
}

export const MOST_DONE_LIMIT = 5;

/**
 * The most done first; ties go to the one done most recently, then to the
 * lower id, so the order never depends on the order of the log.
 */
export function mostDone(
  counts: ReadonlyMap<string, number>,
  lastAt: (exerciseId: string) => number,
  limit = MOST_DONE_LIMIT,
): DoneCount[] {
  return [...counts]
    .filter(([, count]) => count > 0)
    .sort(([a, countA], [b, countB]) => countB - countA || lastAt(b) - lastAt(a) || (a < b ? -1 : a > b ? 1 : 0))
    .slice(0, limit)
    .map(([exerciseId, count]) => ({ exerciseId, count }));
}
