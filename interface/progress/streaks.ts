// Runs of consecutive days with at least one exercise done.
import type { DayKey } from '../engine/dayKey';
import { shiftDay } from './calendarDays';

export interface Streaks {
  /** The run ending today, or ending yesterday while today has nothing yet. */
  current: number;
  longest: number;
}

function runEndingOn(last: DayKey, active: ReadonlyMap<DayKey, number>): number {
  let length = 0;
  for (let day = last; active.has(day); day = shiftDay(day, -1)) length += 1;
  return length;
}

/** `active` holds only days with at least one exercise. */
export function streaksOf(active: ReadonlyMap<DayKey, number>, today: DayKey): Streaks {
  const current = active.has(today) ? runEndingOn(today, active) : runEndingOn(shiftDay(today, -1), active);
  let longest = 0;
  let run = 0;
  let previous: DayKey | null = null;
  // Keys are dates written year first, so text order is time order.
  for (const day of [...active.keys()].sort()) {
    run = previous !== null && shiftDay(previous, 1) === day ? run + 1 : 1;
    longest = Math.max(longest, run);
    previous = day;
  }
  return { current, longest };
}
