// Everything the progress view shows, built from the activity log in one pass.
// It only reads the log.
import type { DayKey } from '../engine/dayKey';
import { countInLast, tallyActivity, type ActivityTally } from './activityTally';
import { middayOf } from './calendarDays';
import type { MuscleLookup } from './exerciseMuscles';
import { mostDone, type DoneCount } from './mostDone';
import { muscleWeights, type MuscleWeights } from './muscleWeights';
import { streaksOf, type Streaks } from './streaks';

export const PERIODS = [7, 30] as const;
export type Period = (typeof PERIODS)[number];

/** "This week" is the last seven days, today included, each starting at 04:00. */
export const WEEK_DAYS = 7;

export interface DayCount {
  day: DayKey;
  /** Local noon of the day, for showing its date. */
  date: Date;
  count: number;
}

export interface PeriodFigures {
  /** Oldest first, today last. */
  days: DayCount[];
  mostDone: DoneCount[];
}

export interface Progress {
  /** False until the first exercise is done: the view shows its empty state. */
  hasActivity: boolean;
  periods: Readonly<Record<Period, PeriodFigures>>;
  streaks: Streaks;
  week: MuscleWeights;
}

function countsInLast(tally: ActivityTally, days: number): Map<string, number> {
  return new Map([...tally.perExercise].map(([id, exercise]) => [id, countInLast(exercise, days)]));
}

function periodFigures(tally: ActivityTally, days: Period): PeriodFigures {
  const lastAt = (id: string) => tally.perExercise.get(id)?.lastAt ?? 0;
  return {
    days: tally.window.slice(-days).map((day) => ({ day, date: middayOf(day), count: tally.perDay.get(day) ?? 0 })),
    mostDone: mostDone(countsInLast(tally, days), lastAt),
  };
}

/** `log` as stored: records of other shapes are passed over. */
export function buildProgress(log: readonly unknown[], now: Date, lookup: MuscleLookup): Progress {
  const tally = tallyActivity(log, now, Math.max(...PERIODS));
  return {
    hasActivity: tally.perDay.size > 0,
    periods: { 7: periodFigures(tally, 7), 30: periodFigures(tally, 30) },
    streaks: streaksOf(tally.perDay, tally.today),
    week: muscleWeights(countsInLast(tally, WEEK_DAYS), lookup),
  };
}
