// Walking the user's days by the calendar. A day is a local calendar date whose
// hours are shifted by the 04:00 start, so stepping goes by date, never by
// 24 hours of milliseconds, which would drift an hour across a clock change.
import { DAY_START_HOUR, dayKeyOf, type DayKey } from '../engine/dayKey';

// Noon is far from the day start and from any clock change, so its key is its own date.
const MIDDAY = 12;

/** Local time `hour` on the calendar date `offset` days after `day` (a key from `dayKeyOf`). */
function localTimeOn(day: DayKey, offset: number, hour: number): Date {
  const [year, month, date] = day.split('-').map(Number);
  return new Date(year, month - 1, date + offset, hour);
}

/** Local noon of the day `offset` days after `day`. */
export function middayOf(day: DayKey, offset = 0): Date {
  return localTimeOn(day, offset, MIDDAY);
}

export function shiftDay(day: DayKey, offset: number): DayKey {
  return dayKeyOf(middayOf(day, offset).getTime());
}

/** The `count` days ending with `today`, oldest first. */
export function lastDays(today: DayKey, count: number): DayKey[] {
  return Array.from({ length: count }, (_, i) => shiftDay(today, i - count + 1));
}

/**
 * The instants [start, end) that belong to `day`, for telling many times apart
 * without working out each one's key. Checked against `dayKeyOf` at both ends,
 * so a zone whose clock change falls on the day start gives an empty span (every
 * time then takes the slow path) rather than a second answer.
 */
export function daySpan(day: DayKey): { start: number; end: number } {
  const start = localTimeOn(day, 0, DAY_START_HOUR).getTime();
  const end = localTimeOn(day, 1, DAY_START_HOUR).getTime();
  const agrees = dayKeyOf(start) === day && dayKeyOf(end - 1) === day && dayKeyOf(end) !== day && dayKeyOf(start - 1) !== day;
  return agrees ? { start, end } : { start: 0, end: 0 };
}
