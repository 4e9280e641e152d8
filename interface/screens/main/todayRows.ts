// How one exercise of today's list is marked, from the day's tally.
import type { DayTally } from '../../engine';

export type RowStatus = 'done' | 'skipped' | 'todo';

export interface RowMarks {
  status: RowStatus;
  /** Times done today; the row shows ×n from 2. */
  done: number;
}

export function rowMarks(tally: DayTally, id: string): RowMarks {
  const counts = tally.get(id);
  const done = counts?.done ?? 0;
  const skipped = counts?.skipped ?? 0;
  return { status: done > 0 ? 'done' : skipped > 0 ? 'skipped' : 'todo', done };
}
