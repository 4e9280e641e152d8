// Walking the user's days by the calendar. A day is a local calendar date whose
// hours are shifted by the 04:00 start, so stepping goes by date, never by
// 24 hours of milliseconds, which would drift an hour across a clock change.
import { dayKeyOf, type DayKey } from '../engine/dayKey';

// Noon is far from the day start and from any clock change, so its key is its own date.
const MIDDAY = 12;

/** Local noon of the day `offset` days after `day` (a key from `dayKeyOf`). */
export function middayOf(day: DayKey, offset = 0): Date {
  const [year, month, date] = day.split('-').map(Number);
  return new Date(year, month - 1, date + offset, MIDDAY);
}

export function shiftDay(day: DayKey, offset: number): DayKey {
  return dayKeyOf(middayOf(day, offset).getTime());
}

/** The `count` days ending with `today`, oldest first. */
export function lastDays(today: DayKey, count: number): DayKey[] {
  return Array.from({ length: count }, (_, i) => shiftDay(today, i - count + 1));
}
