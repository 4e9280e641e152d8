// Which activity records count as exercises done. The log may hold records
// from older versions, hand edits or a clock that ran ahead; those are passed
// over rather than trusted.
import type { ActivityRecord } from '../store/records';

/** The ids this program writes: catalog ids and generated ids. */
const ID_PATTERN = /^[A-Za-z0-9][A-Za-z0-9_-]{0,127}$/;

/** A done exercise with a usable id and a time no later than `now`. */
export interface DoneRecord {
  exerciseId: string;
  /** Epoch milliseconds. */
  at: number;
}

/** The record as a done exercise, or null when it is skipped, malformed or in the future. */
export function doneRecordOf(record: unknown, now: number): DoneRecord | null {
  if (typeof record !== 'object' || record === null) return null;
  const { exerciseId, status, at } = record as Partial<Record<keyof ActivityRecord, unknown>>;
  if (status !== 'done' || typeof exerciseId !== 'string' || !ID_PATTERN.test(exerciseId)) return null;
  if (typeof at !== 'string') return null;
  const time = Date.parse(at);
  return Number.isFinite(time) && time <= now ? { exerciseId, at: time } : null;
}
