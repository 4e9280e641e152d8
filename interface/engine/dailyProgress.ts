// The day's progress from the activity log: which records count for today,
// the per-exercise tally, the daily count and the next exercise to offer.
import type { ActivityRecord, ActivityStatus, IsoTime } from '../store/records';
import { dayKeyOf, type DayKey } from './dayKey';

export interface ExerciseTally {
  done: number;
  skipped: number;
}

/** Today's done and skipped counts per exercise id. */
export type DayTally = ReadonlyMap<string, ExerciseTally>;

/** On the day, and not before the series start (stored times compare in time order as text). */
export function countsFor(record: ActivityRecord, day: DayKey, seriesStart: IsoTime | null): boolean {
  return dayKeyOf(record.at) === day && (seriesStart === null || record.at >= seriesStart);
}

const isStatus = (status: string): status is ActivityStatus => status === 'done' || status === 'skipped';

export function dayTally(log: readonly ActivityRecord[], day: DayKey, seriesStart: IsoTime | null): DayTally {
  const tally = new Map<string, ExerciseTally>();
  for (const record of log) {
    if (!isStatus(record.status) || !countsFor(record, day, seriesStart)) continue;
    const counts = tally.get(record.exerciseId) ?? { done: 0, skipped: 0 };
    counts[record.status] += 1;
    tally.set(record.exerciseId, counts);
  }
  return tally;
}

/** Exercises done today since the series start, over every group; repeats count each time. */
export function dailyCount(log: readonly ActivityRecord[], day: DayKey, seriesStart: IsoTime | null): number {
  return log.filter((record) => record.status === 'done' && countsFor(record, day, seriesStart)).length;
}

/**
 * The first position from `start` on, wrapping round, whose exercise is not
 * done today; `start` itself (wrapped) when every one is. Skipped ones count as
 * not done.
 */
export function nextExerciseChoice(
  ids: readonly string[],
  start: number,
  log: readonly ActivityRecord[],
  seriesStart: IsoTime | null,
  now: number = Date.now(),
): number {
  const length = ids.length;
  if (length === 0) return 0;
  const tally = dayTally(log, dayKeyOf(now), seriesStart);
  for (let n = 0; n < length; n++) {
    const i = (start + n) % length;
    if (!tally.get(ids[i])?.done) return i;
  }
  return start % length;
}

/**
 * The position when the interface starts: the stored current exercise when
 * anything counts for today, else the first exercise not done today.
 */
export function startPosition(
  ids: readonly string[],
  log: readonly ActivityRecord[],
  seriesStart: IsoTime | null,
  storedId: string | null,
  now: number = Date.now(),
): number {
  const today = dayKeyOf(now);
  const anyToday = log.some((record) => countsFor(record, today, seriesStart));
  const stored = storedId === null ? -1 : ids.indexOf(storedId);
  return anyToday && stored >= 0 ? stored : nextExerciseChoice(ids, 0, log, seriesStart, now);
}

/** Restarting makes sense once something counts today or the list has moved on. */
export function canRestartSeries(tally: DayTally, position: number): boolean {
  return tally.size > 0 || position !== 0;
}
