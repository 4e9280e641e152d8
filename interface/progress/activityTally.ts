// One pass over the whole log, gathering everything the progress figures read:
// exercises per day over all time, and per exercise within the recent window.
import { dayKeyOf, type DayKey } from '../engine/dayKey';
import { daySpan, lastDays } from './calendarDays';
import { doneRecordOf } from './doneRecords';

/** How often one exercise was done within the window, per day of it. */
export interface ExerciseDays {
  /** Counts per window day, oldest first, as `ActivityTally.window`. */
  perDay: number[];
  /** Epoch milliseconds of the latest time it was done in the window. */
  lastAt: number;
}

export interface ActivityTally {
  today: DayKey;
  /** The recent days, oldest first, today last. */
  window: DayKey[];
  /** Done exercises per day over the whole log; days without any are absent. */
  perDay: ReadonlyMap<DayKey, number>;
  perExercise: ReadonlyMap<string, ExerciseDays>;
}

export function tallyActivity(log: readonly unknown[], now: Date, windowDays: number): ActivityTally {
  const nowMs = now.getTime();
  const today = dayKeyOf(nowMs);
  const window = lastDays(today, windowDays);
  const windowIndex = new Map(window.map((day, i) => [day, i]));
  const perDay = new Map<DayKey, number>();
  const perExercise = new Map<string, ExerciseDays>();
  // The log is appended in time order, so most records fall on the day of the one before.
  let day: DayKey = today;
  let span = { start: 0, end: 0 };
  for (const record of log) {
    const done = doneRecordOf(record, nowMs);
    if (!done) continue;
    if (done.at < span.start || done.at >= span.end) {
      day = dayKeyOf(done.at);
      span = daySpan(day);
    }
    perDay.set(day, (perDay.get(day) ?? 0) + 1);
    const index = windowIndex.get(day);
    if (index === undefined) continue;
    let exercise = perExercise.get(done.exerciseId);
    if (!exercise) {
      exercise = { perDay: new Array<number>(windowDays).fill(0), lastAt: done.at };
      perExercise.set(done.exerciseId, exercise);
    }
    exercise.perDay[index] += 1;
    exercise.lastAt = Math.max(exercise.lastAt, done.at);
  }
  return { today, window, perDay, perExercise };
}

/** Times the exercise was done in the last `days` days of the window. */
export function countInLast(exercise: ExerciseDays, days: number): number {
  let sum = 0;
  for (let i = Math.max(0, exercise.perDay.length - days); i < exercise.perDay.length; i++) sum += exercise.perDay[i];
  return sum;
}
