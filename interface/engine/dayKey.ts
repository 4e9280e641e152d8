// The user's day runs from 04:00 to 04:00 local time.

/** Identifies one user day; only compared for equality, never stored. */
export type DayKey = string;

/** The local hour at which a new day begins. */
export const DAY_START_HOUR = 4;

const INVALID_DAY: DayKey = 'invalid';

/**
 * The local calendar date of the instant, taken as the day before when the
 * local clock reads before 04:00. Counting back on the local clock, rather
 * than 240 minutes of elapsed time, keeps the boundary at 04:00 on the days
 * the clocks change.
 */
export function dayKeyOf(at: number | string): DayKey {
  const date = new Date(typeof at === 'string' ? Date.parse(at) : at);
  if (Number.isNaN(date.getTime())) return INVALID_DAY;
  const day = date.getHours() < DAY_START_HOUR ? new Date(date.getFullYear(), date.getMonth(), date.getDate() - 1) : date;
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${day.getFullYear()}-${pad(day.getMonth() + 1)}-${pad(day.getDate())}`;
}
