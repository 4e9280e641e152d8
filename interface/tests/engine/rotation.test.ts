import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { dailyCount, dayTally, nextExerciseChoice } from '../../engine/dailyProgress';
import { dayKeyOf } from '../../engine/dayKey';
import { DAY_CHECK_MS, Rotation, type RotationSources } from '../../engine/rotation';
import { LocalStore, STORE_KEYS } from '../../store/localStore';
import type { ActivityRecord, ExerciseSet, SetEntry } from '../../store/records';
import { englishInterface } from './i18nSetup';
import { UnreliableStorage } from '../store/fakeStorage';
import { memoryStore } from './fakes';

const local = (d: number, h: number, min = 0) => new Date(2024, 4, d, h, min).getTime();
const at = (d: number, h: number, min = 0) => new Date(local(d, h, min)).toISOString();
const done = (exerciseId: string, time: string): ActivityRecord => ({ exerciseId, status: 'done', at: time });
const skipped = (exerciseId: string, time: string): ActivityRecord => ({ exerciseId, status: 'skipped', at: time });

const entry = (id: string): SetEntry => ({ id, name: id, description: '' });
const abcSet = (id = 'set_abc', ids = ['a', 'b', 'c'], perBreak = 1): ExerciseSet => ({
  id,
  name: id,
  description: '',
  color: 'teal',
  perBreak,
  exercises: ids.map(entry),
  createdAt: at(1, 9),
  updatedAt: at(1, 9),
});

function rotationWith(stored: Record<string, unknown>, sources: Partial<RotationSources> = {}) {
  const mem = memoryStore(stored);
  const groups: string[] = [];
  let newDays = 0;
  const rotation = new Rotation({
    sources: { groupId: 'warmup', sets: [], userExercises: [], language: 'en', ...sources },
    store: mem.store,
    onGroupChange: (id) => groups.push(id),
    onNewDay: () => newDays++,
  });
  return {
    rotation,
    groups,
    newDays: () => newDays,
    stored: mem.stored,
    ids: () => rotation.view().items.map((item) => item.id),
  };
}

beforeAll(englishInterface);
beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(local(6, 10));
});
afterEach(() => {
  vi.useRealTimers();
});

describe('today’s progress', () => {
  const log = [
    done('a', at(6, 3, 59)),
    done('a', at(6, 4)),
    done('a', at(6, 9)),
    skipped('b', at(6, 9)),
    done('c', at(6, 8)),
    done('c', at(7, 4)),
  ];

  it('counts a record at 03:59 for the day before and one at 04:00 for the new day', () => {
    const today = dayKeyOf(local(6, 10));
    expect([...dayTally(log, today, null)]).toEqual([
      ['a', { done: 2, skipped: 0 }],
      ['b', { done: 0, skipped: 1 }],
      ['c', { done: 1, skipped: 0 }],
    ]);
    expect(dailyCount(log, today, null)).toBe(3);
  });

  it('leaves out what came before the series start', () => {
    const today = dayKeyOf(local(6, 10));
    expect([...dayTally(log, today, at(6, 8, 30))]).toEqual([
      ['a', { done: 1, skipped: 0 }],
      ['b', { done: 0, skipped: 1 }],
    ]);
    expect(dailyCount(log, today, at(6, 8, 30))).toBe(1);
  });

  it.each([
    ['nothing done', [], 0, 0],
    ['b done, from a', [done('b', at(6, 9))], 0, 0],
    ['b done, from b', [done('b', at(6, 9))], 1, 2],
    ['a and b done, from 3', [done('a', at(6, 9)), done('b', at(6, 9))], 3, 2],
    ['all done, from 4', [done('a', at(6, 9)), done('b', at(6, 9)), done('c', at(6, 9))], 4, 1],
    ['only a skip for b', [skipped('b', at(6, 9))], 1, 1],
    ['b done yesterday', [done('b', at(5, 9))], 1, 1],
  ])('chooses the next exercise with %s', (_name, records, start, expected) => {
    expect(nextExerciseChoice(['a', 'b', 'c'], start, records, null)).toBe(expected);
  });
});

describe('rotation', () => {
  it('walks a, b, c with b done: a goes to c, c goes to a, and logs each with its time', () => {
    const { rotation, stored } = rotationWith(
      { [STORE_KEYS.stats]: [done('b', at(6, 8))], [STORE_KEYS.customSets]: [abcSet()] },
      { groupId: 'set_abc', sets: [abcSet()] },
    );
    rotation.start(null);
    expect(rotation.view().current.id).toBe('a');
    rotation.exerciseDone();
    expect(rotation.view().current.id).toBe('c');
    expect(stored(STORE_KEYS.currentExercise)).toBe('c');
    vi.advanceTimersByTime(1000);
    rotation.exerciseDone();
    expect(rotation.view().position).toBe(0);
    expect(stored(STORE_KEYS.stats)).toEqual([
      done('b', at(6, 8)),
      done('a', new Date(local(6, 10)).toISOString()),
      done('c', new Date(local(6, 10) + 1000).toISOString()),
    ]);
    expect(rotation.view()).toMatchObject({ dailyCount: 3, canRestart: true });
  });

  it.each([
    ['no record at all', [], 'torso_twists', 'neck_rolls'],
    ['records only from yesterday', [done('neck_rolls', at(5, 20))], 'torso_twists', 'neck_rolls'],
    ['a record of today in another group', [done('ex_elsewhere', at(6, 9))], 'torso_twists', 'torso_twists'],
    ['a record of today and a stored id not in the list', [done('neck_rolls', at(6, 9))], 'ex_gone', 'shoulder_rolls'],
    ['a record of today and no stored id', [skipped('neck_rolls', at(6, 9))], null, 'neck_rolls'],
  ])('starts with %s and stored %s at %s', (_name, log, storedId, expectedId) => {
    const { rotation, stored } = rotationWith({ [STORE_KEYS.stats]: log, [STORE_KEYS.currentExercise]: storedId });
    expect(rotation.view().current.id).toBe(expectedId);
    rotation.start(null);
    expect(stored(STORE_KEYS.currentExercise)).toBe(expectedId);
  });

  it('does not resume from records before the series start', () => {
    const { rotation } = rotationWith({
      [STORE_KEYS.stats]: [done('neck_rolls', at(6, 8))],
      [STORE_KEYS.currentExercise]: 'torso_twists',
      [STORE_KEYS.seriesStart]: at(6, 9),
    });
    expect(rotation.view().current.id).toBe('neck_rolls');
  });

  it('restarts the series: no marks, no count, position 0; the log keeps the records and new ones count', () => {
    const log = [done('neck_rolls', at(6, 8)), done('shoulder_rolls', at(6, 9))];
    const { rotation, stored } = rotationWith({ [STORE_KEYS.stats]: log });
    expect(rotation.view()).toMatchObject({ position: 2, dailyCount: 2, canRestart: true });
    vi.advanceTimersByTime(60000);
    rotation.restartSeries();
    expect(stored(STORE_KEYS.seriesStart)).toBe(new Date(local(6, 10, 1)).toISOString());
    expect(rotation.view()).toMatchObject({ position: 0, dailyCount: 0, canRestart: false });
    expect(rotation.view().tally.size).toBe(0);
    expect(stored(STORE_KEYS.stats)).toEqual(log);
    rotation.exerciseDone();
    expect(rotation.view()).toMatchObject({ position: 1, dailyCount: 1, canRestart: true });
  });

  it('shows an exercise done in warmup as done in strength the same day', () => {
    const { rotation, groups } = rotationWith({ [STORE_KEYS.stats]: [done('calf_raises', at(6, 9))] });
    rotation.chooseGroup('strength');
    expect(groups).toEqual(['strength']);
    expect(rotation.view().tally.get('calf_raises')).toEqual({ done: 1, skipped: 0 });
    expect(rotation.view().current.id).toBe('squats');
  });

  it('moves to the new list’s first exercise not done on a group switch, and does not restore the old position', () => {
    const { rotation } = rotationWith({ [STORE_KEYS.stats]: [done('squats', at(6, 9))] });
    rotation.exerciseDone();
    rotation.exerciseDone();
    expect(rotation.view().current.id).toBe('standing_stretch');
    rotation.chooseGroup('strength');
    expect(rotation.view().current.id).toBe('desk_pushups');
    rotation.chooseGroup('warmup');
    expect(rotation.view().current.id).toBe('standing_stretch');
    rotation.chooseGroup('weightloss');
    rotation.chooseGroup('warmup');
    // neck_rolls and shoulder_rolls are done, so the first one open is still the third.
    expect(rotation.view().position).toBe(2);
  });

  it('follows the current exercise when its set is saved, and selects a saved set that was not active', () => {
    const first = abcSet();
    const { rotation, groups } = rotationWith({}, { groupId: 'set_abc', sets: [first] });
    rotation.exerciseDone();
    expect(rotation.view().current.id).toBe('b');
    const reordered = abcSet('set_abc', ['c', 'b', 'a']);
    rotation.setSaved(reordered, [reordered]);
    expect(rotation.view().position).toBe(1);
    const withoutB = abcSet('set_abc', ['c', 'a']);
    rotation.setSaved(withoutB, [withoutB]);
    // a is done, so the choice from 0 stays on c.
    expect(rotation.view().current.id).toBe('c');
    const other = abcSet('set_new', ['x', 'y']);
    rotation.setSaved(other, [withoutB, other]);
    expect(groups).toEqual(['set_new']);
    expect(rotation.view().current.id).toBe('x');
  });

  it('falls back to warmup when the active set is deleted, and keeps its place when another one is', () => {
    const active = abcSet();
    const other = abcSet('set_other');
    const { rotation, groups } = rotationWith({}, { groupId: 'set_abc', sets: [active, other] });
    rotation.exerciseDone();
    rotation.setDeleted('set_other', [active]);
    expect(rotation.view().current.id).toBe('b');
    rotation.setDeleted('set_abc', []);
    expect(groups).toEqual(['warmup']);
    expect(rotation.view().current.id).toBe('neck_rolls');
  });

  it('does not let a render with the old group undo a switch made here', () => {
    const { rotation } = rotationWith({});
    const sources = { groupId: 'warmup', sets: [], userExercises: [], language: 'en' };
    rotation.setSources(sources);
    rotation.chooseGroup('strength');
    rotation.setSources({ ...sources });
    expect(rotation.view().current.id).toBe('squats');
    rotation.setSources({ ...sources, groupId: 'weightloss' });
    expect(rotation.view().current.id).toBe('jumping_jacks');
  });

  it('has the effective count and current block of a group with three per break', () => {
    const { rotation } = rotationWith({}, { groupId: 'back_day' });
    for (let i = 0; i < 7; i++) rotation.exerciseDone();
    expect(rotation.view()).toMatchObject({ perBreak: 3, position: 7, currentBlock: 2 });
    expect(rotation.view().blocks).toHaveLength(8);
  });

  it('starts the list again at 04:00, checked every minute and on visibility changes', () => {
    vi.setSystemTime(local(6, 3, 58));
    const { rotation, newDays } = rotationWith({ [STORE_KEYS.stats]: [done('neck_rolls', at(6, 3))] });
    const stop = rotation.start(document);
    expect(rotation.view().current.id).toBe('shoulder_rolls');
    vi.advanceTimersByTime(DAY_CHECK_MS);
    expect(newDays()).toBe(0);
    vi.advanceTimersByTime(DAY_CHECK_MS);
    expect(newDays()).toBe(1);
    expect(rotation.view()).toMatchObject({ position: 0, dailyCount: 0 });
    rotation.exerciseDone();

    // A laptop asleep for a day wakes to a visibility change before the next minute.
    vi.setSystemTime(local(7, 9));
    document.dispatchEvent(new Event('visibilitychange'));
    expect(newDays()).toBe(2);
    expect(rotation.view().position).toBe(0);

    stop();
    vi.setSystemTime(local(8, 9));
    vi.advanceTimersByTime(DAY_CHECK_MS);
    document.dispatchEvent(new Event('visibilitychange'));
    expect(newDays()).toBe(2);
  });
});

describe('with writes failing', () => {
  it('counts three finished exercises as three, and the first write that succeeds stores them all', () => {
    const storage = new UnreliableStorage();
    const rotation = new Rotation({
      sources: { groupId: 'warmup', sets: [], userExercises: [], language: 'en' },
      store: new LocalStore(storage),
    });
    for (let i = 0; i < 3; i++) rotation.exerciseDone();
    expect(rotation.view().dailyCount).toBe(3);
    expect([...rotation.view().tally.keys()]).toHaveLength(3);

    storage.failing = false;
    rotation.exerciseDone();
    expect(JSON.parse(storage.getItem(STORE_KEYS.stats) ?? '[]')).toHaveLength(4);
  });
});
