import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { MuscleSpec } from '../../catalog';
import { buildProgress } from '../../progress/progressModel';
import type { MuscleLookup } from '../../progress/exerciseMuscles';

// The day boundary and clock changes are local-time rules; Berlin has both clock changes.
const zoneBefore = process.env.TZ;
beforeAll(() => {
  process.env.TZ = 'Europe/Berlin';
});
afterAll(() => {
  process.env.TZ = zoneBefore;
});

const local = (y: number, m: number, d: number, h: number, min = 0) => new Date(y, m - 1, d, h, min);
const done = (at: Date, exerciseId = 'neck_rolls') => ({ exerciseId, status: 'done', at: at.toISOString() });
const noMuscles: MuscleLookup = () => undefined;

describe('exercises per day', () => {
  const cases: [string, () => { now: Date; log: unknown[]; days: string[]; counts: number[] }][] = [
    [
      'an ordinary week, with 03:59 on the day before and 04:00 on its own day',
      () => ({
        now: local(2024, 5, 15, 10),
        log: [done(local(2024, 5, 15, 3, 59)), done(local(2024, 5, 15, 4, 0)), done(local(2024, 5, 9, 4, 0))],
        days: ['2024-05-09', '2024-05-10', '2024-05-11', '2024-05-12', '2024-05-13', '2024-05-14', '2024-05-15'],
        counts: [1, 0, 0, 0, 0, 1, 1],
      }),
    ],
    [
      'the week the clocks go forward',
      () => ({
        now: local(2024, 4, 2, 3, 30),
        log: [done(local(2024, 3, 31, 1, 30)), done(local(2024, 3, 31, 3, 59)), done(local(2024, 3, 31, 4, 0)), done(local(2024, 4, 2, 3, 0))],
        days: ['2024-03-26', '2024-03-27', '2024-03-28', '2024-03-29', '2024-03-30', '2024-03-31', '2024-04-01'],
        counts: [0, 0, 0, 0, 2, 1, 1],
      }),
    ],
    [
      'the week the clocks go back',
      () => ({
        now: local(2024, 10, 28, 4, 0),
        log: [done(new Date('2024-10-27T00:30:00.000Z')), done(new Date('2024-10-27T01:30:00.000Z')), done(local(2024, 10, 27, 4, 0))],
        days: ['2024-10-22', '2024-10-23', '2024-10-24', '2024-10-25', '2024-10-26', '2024-10-27', '2024-10-28'],
        counts: [0, 0, 0, 0, 2, 1, 0],
      }),
    ],
  ];

  it.each(cases)('counts %s on the right days', (_name, make) => {
    const { now, log, days, counts: expected } = make();
    const progress = buildProgress(log, now, noMuscles);
    expect(progress.periods[7].days.map(({ day }) => day)).toEqual(days);
    expect(progress.periods[7].days.map(({ count }) => count)).toEqual(expected);
  });

  it('counts a log out of time order as the same log in order', () => {
    const now = local(2024, 3, 31, 12);
    const log = [local(2024, 3, 31, 9), local(2024, 3, 31, 3, 59), local(2024, 3, 30, 9), local(2024, 3, 31, 4, 0)].map((at) => done(at));
    const sorted = [...log].sort((a, b) => (a.at < b.at ? -1 : 1));
    expect(buildProgress(log, now, noMuscles)).toEqual(buildProgress(sorted, now, noMuscles));
    expect(buildProgress(log, now, noMuscles).periods[7].days.slice(-2).map(({ count }) => count)).toEqual([2, 2]);
  });

  it('gives thirty consecutive days ending today for the longer period', () => {
    const now = local(2024, 11, 10, 12);
    const days = buildProgress([done(local(2024, 10, 12, 9))], now, noMuscles).periods[30].days;
    expect(days).toHaveLength(30);
    expect(days[0]).toMatchObject({ day: '2024-10-12', count: 1 });
    expect(days[29].day).toBe('2024-11-10');
    expect(days[29].date.getDate()).toBe(10);
  });
});

describe('streaks', () => {
  const now = local(2024, 6, 20, 12);
  // Days before `now`'s day that hold one exercise each.
  const onDaysBefore = (...offsets: number[]) => offsets.map((back) => done(local(2024, 6, 20 - back, 9)));

  it.each([
    ['nothing done', [], 0, 0],
    ['today done after two days in a row', onDaysBefore(0, 1, 2), 3, 3],
    ['today empty: the run up to yesterday still counts', onDaysBefore(1, 2), 2, 2],
    ['a gap yesterday ends the current run', onDaysBefore(0, 2, 3), 1, 2],
    ['the longest run lies in the past', onDaysBefore(1, 10, 11, 12, 13), 1, 4],
    ['a run ending the day before yesterday is over', onDaysBefore(2, 3), 0, 2],
  ])('%s', (_name, log, current, longest) => {
    expect(buildProgress(log, now, noMuscles).streaks).toEqual({ current, longest });
  });

  it('runs across the night the clocks go forward', () => {
    const log = [done(local(2024, 3, 30, 23)), done(local(2024, 3, 31, 3, 30)), done(local(2024, 3, 31, 22)), done(local(2024, 4, 1, 9))];
    expect(buildProgress(log, local(2024, 4, 1, 12), noMuscles).streaks).toEqual({ current: 3, longest: 3 });
  });
});

describe("the week's muscles", () => {
  const specs: Record<string, MuscleSpec> = {
    squat: { view: 'front', main: ['quads', 'glutes'], extra: ['hamstrings'] },
    lunge: { view: 'front', main: ['quads'], extra: ['glutes', 'quads'] },
  };
  const lookup: MuscleLookup = (id) => specs[id];
  const now = local(2024, 6, 20, 12);

  it('weighs main muscles 1 and extra ones 0.5 per exercise done this week', () => {
    const log = [
      done(local(2024, 6, 20, 9), 'squat'),
      done(local(2024, 6, 14, 4, 0), 'squat'),
      done(local(2024, 6, 19, 9), 'lunge'),
      // Before the seven days: outside the week.
      done(local(2024, 6, 14, 3, 59), 'squat'),
    ];
    const { weights, total, unknown } = buildProgress(log, now, lookup).week;
    expect(Object.fromEntries(weights)).toEqual({ quads: 3, glutes: 2.5, hamstrings: 1 });
    expect({ total, unknown }).toEqual({ total: 3, unknown: 0 });
  });

  it('counts an exercise that no longer exists in the total only', () => {
    const log = [done(local(2024, 6, 20, 9), 'ex_gone'), done(local(2024, 6, 20, 10), 'lunge')];
    const progress = buildProgress(log, now, lookup);
    expect(Object.fromEntries(progress.week.weights)).toEqual({ quads: 1, glutes: 0.5 });
    expect(progress.week).toMatchObject({ total: 2, unknown: 1 });
    expect(progress.periods[7].days[6].count).toBe(2);
  });
});

describe('most done', () => {
  const now = local(2024, 6, 20, 12);

  it('lists five by count, ties going to the most recent and then the lower id', () => {
    const log = [
      ...['a', 'a', 'a', 'b', 'b', 'c', 'd', 'e', 'f'].map((id) => done(local(2024, 6, 18, 9), id)),
      done(local(2024, 6, 19, 9), 'f'),
      done(local(2024, 6, 19, 9), 'c'),
      // Outside the seven days, inside the thirty.
      ...['d', 'd', 'd', 'd'].map((id) => done(local(2024, 6, 1, 9), id)),
    ];
    const progress = buildProgress(log, now, noMuscles);
    expect(progress.periods[7].mostDone).toEqual([
      { exerciseId: 'a', count: 3 },
      { exerciseId: 'c', count: 2 },
      { exerciseId: 'f', count: 2 },
      { exerciseId: 'b', count: 2 },
      { exerciseId: 'd', count: 1 },
    ]);
    expect(progress.periods[30].mostDone[0]).toEqual({ exerciseId: 'd', count: 5 });
  });
});

describe('records that do not count', () => {
  const now = local(2024, 6, 20, 12);
  const at = local(2024, 6, 20, 9).toISOString();

  it.each([
    ['a skipped exercise', { exerciseId: 'neck_rolls', status: 'skipped', at }],
    ['an older shape', { id: 'neck_rolls', done: true, time: at }],
    ['a missing id', { status: 'done', at }],
    ['an id the program never writes', { exerciseId: '../<b>', status: 'done', at }],
    ['an empty id', { exerciseId: '', status: 'done', at }],
    ['a time that is not one', { exerciseId: 'neck_rolls', status: 'done', at: 'yesterday' }],
    ['a time as a number', { exerciseId: 'neck_rolls', status: 'done', at: Date.parse(at) }],
    ['a time in the future', { exerciseId: 'neck_rolls', status: 'done', at: local(2024, 6, 20, 13).toISOString() }],
    ['not a record', null],
    ['a bare text', 'neck_rolls'],
  ])('passes over %s', (_name, record) => {
    const good = done(local(2024, 6, 19, 9));
    const lookup: MuscleLookup = (id) => (id === 'neck_rolls' ? { view: 'front', main: ['neck'] } : undefined);
    expect(buildProgress([record, good], now, lookup)).toEqual(buildProgress([good], now, lookup));
  });

  it('shows the empty state for an empty log', () => {
    expect(buildProgress([], now, noMuscles).hasActivity).toBe(false);
  });
});
