// Stored records for seeding the store, at instants around a fixed test time.
import { json } from './app';

/** A Monday morning, 10:00 UTC: well inside the user's day in the tests' time zone. */
export const NOW = Date.UTC(2025, 2, 10, 10, 0, 0);

export const iso = (at: number): string => new Date(at).toISOString();

export const MINUTE = 60_000;

export interface TimerRecord {
  phase: string;
  endsAt: number | null;
  durationMs: number;
  step?: number;
}

export function timer(record: TimerRecord): Record<string, string> {
  return { 'zt.timer': json(record) };
}

export function settings(fields: Record<string, unknown>): Record<string, string> {
  return { 'zt.settings': json(fields) };
}

export function done(exerciseId: string, at: number, status: 'done' | 'skipped' = 'done') {
  return { exerciseId, status, at: iso(at) };
}

export function stats(records: ReturnType<typeof done>[]): Record<string, string> {
  return { 'zt.stats': json(records) };
}
