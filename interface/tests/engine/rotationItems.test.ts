import { beforeAll, describe, expect, it } from 'vitest';
import { DEFAULT_MUSCLE_SPEC, findExerciseById, musclesForCatalogId } from '../../catalog';
import { blockIndexOf, blocksOf, effectivePerBreak, entryItem, resolveGroup } from '../../engine/rotationItems';
import type { ExerciseSet, SetEntry, UserExercise } from '../../store/records';
import { englishInterface } from './i18nSetup';

const T = '2024-05-06T09:00:00.000Z';

const set = (id: string, exercises: SetEntry[], perBreak?: number): ExerciseSet => ({
  id,
  name: id,
  description: '',
  color: 'teal',
  ...(perBreak === undefined ? {} : { perBreak }),
  exercises,
  createdAt: T,
  updatedAt: T,
});

const entry = (id: string, extra: Partial<SetEntry> = {}): SetEntry => ({ id, name: id, description: '', ...extra });

const userExercise: UserExercise = {
  id: 'ux_1',
  areas: ['legs'],
  kinds: ['strength'],
  equipment: ['none'],
  muscles: { view: 'back', main: ['calves'] },
  text: { name: 'My heel lifts', short: 'Up and down', setup: '', steps: [], breathing: '', mistakes: [] },
  createdAt: T,
  updatedAt: T,
};

beforeAll(englishInterface);

describe('group resolution', () => {
  it('turns a preset into its members, named in the interface language', () => {
    const { items, perBreak } = resolveGroup('warmup', [], []);
    expect(perBreak).toBe(1);
    expect(items).toHaveLength(8);
    expect(items[0]).toEqual({
      id: 'neck_rolls',
      catalogId: 'neck_rolls',
      name: 'Neck rolls',
      description: 'Slowly roll your head in a circle, 5 times each direction.',
      muscles: findExerciseById('neck_rolls')?.muscles,
    });
  });

  it('stands in the first preset with one per break for a set that no longer exists', () => {
    const { items, perBreak } = resolveGroup('set_gone', [set('set_other', [entry('ex_a')], 3)], []);
    expect(items.map((item) => item.id)).toEqual(resolveGroup('warmup', [], []).items.map((item) => item.id));
    expect(perBreak).toBe(1);
  });

  it('keeps a set’s order, its count, and one per break when an older set has none', () => {
    const sets = [set('set_a', [entry('ex_1'), entry('ex_2')], 2), set('set_b', [entry('ex_3')])];
    expect(resolveGroup('set_a', sets, []).items.map((item) => item.id)).toEqual(['ex_1', 'ex_2']);
    expect(resolveGroup('set_a', sets, []).perBreak).toBe(2);
    expect(resolveGroup('set_b', sets, []).perBreak).toBe(1);
  });
});

describe('set entries', () => {
  const calfMuscles = musclesForCatalogId('calf_raises');
  it.each<[string, SetEntry, string | undefined, unknown]>([
    ['its own catalog id', entry('ex_1', { catalogId: 'squats', muscles: { view: 'back' } }), 'squats', { view: 'back' }],
    ['an id that is a catalog id', entry('lunges'), 'lunges', DEFAULT_MUSCLE_SPEC],
    ['a name that names a catalog exercise in any case', entry('ex_2', { name: '  NECK ROLLS ' }), 'neck_rolls', DEFAULT_MUSCLE_SPEC],
    ['a Russian name', entry('ex_3', { name: 'Вращения головой' }), 'neck_rolls', DEFAULT_MUSCLE_SPEC],
    ['a legacy icon and no muscles', entry('ex_4', { name: 'Tiptoes', icon: '🦶' }), undefined, calfMuscles],
    ['an unknown icon', entry('ex_5', { name: 'Tiptoes', icon: '🛸' }), undefined, DEFAULT_MUSCLE_SPEC],
  ])('resolve from %s', (_name, stored, catalogId, muscles) => {
    const item = entryItem(stored, []);
    expect(item.catalogId).toBe(catalogId);
    expect(item.muscles).toEqual(muscles);
    expect(item).toMatchObject({ id: stored.id, name: stored.name, description: stored.description });
  });

  it('show the user exercise they point to, and their own copies once it is deleted', () => {
    const stored = entry('ex_u', { name: 'Old name', description: 'Old text', userExerciseId: 'ux_1', muscles: { view: 'front' } });
    expect(entryItem(stored, [userExercise])).toEqual({
      id: 'ex_u',
      userExerciseId: 'ux_1',
      name: 'My heel lifts',
      description: 'Up and down',
      muscles: { view: 'back', main: ['calves'] },
    });
    expect(entryItem(stored, [])).toEqual({ id: 'ex_u', name: 'Old name', description: 'Old text', muscles: { view: 'front' } });
  });
});

describe('blocks', () => {
  it('caps a count of 4 by a set of 3 entries: one block of three', () => {
    const { items, perBreak } = resolveGroup('set_a', [set('set_a', [entry('ex_1'), entry('ex_2'), entry('ex_3')], 4)], []);
    const count = effectivePerBreak(perBreak, items.length);
    expect(count).toBe(3);
    expect(blocksOf(items, count).map((block) => block.first)).toEqual([0]);
  });

  it('cuts back_day into 8 blocks of 3 and finds the block of a position', () => {
    const { items, perBreak } = resolveGroup('back_day', [], []);
    expect(items).toHaveLength(24);
    const blocks = blocksOf(items, perBreak);
    expect(blocks.map((block) => block.first)).toEqual([0, 3, 6, 9, 12, 15, 18, 21]);
    expect(blocks.every((block) => block.items.length === 3)).toBe(true);
    expect(blockIndexOf(7, 24, 3)).toBe(2);
    expect(blockIndexOf(23, 24, 3)).toBe(7);
  });

  it('leaves the rest in a shorter last block', () => {
    const items = resolveGroup('warmup', [], []).items;
    expect(blocksOf(items, 3).map((block) => block.items.length)).toEqual([3, 3, 2]);
  });
});
