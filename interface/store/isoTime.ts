import type { IsoTime } from './records';

/** The stored form of a time: ISO 8601, UTC, with milliseconds and a trailing Z (24 characters). */
export function isoTime(at: Date | number = Date.now()): IsoTime {
  return new Date(at).toISOString();
}
