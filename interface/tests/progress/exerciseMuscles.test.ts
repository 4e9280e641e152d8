import { expect, it } from 'vitest';
import { musclesForCatalogId, type MuscleSpec } from '../../catalog';
import { muscleLookup } from '../../progress/exerciseMuscles';
import type { ExerciseSet, SetEntry, UserExercise } from '../../store/records';

const T = '2024-05-06T09:00:00.000Z';
const saved: MuscleSpec = { view: 'front', main: ['quads'] };
const current: MuscleSpec = { view: 'back', main: ['calves'] };

const own: UserExercise = {
  id: 'ux_1',
  areas: ['legs'],
  kinds: ['strength'],
  equipment: ['none'],
  muscles: current,
  text: { name: 'Heel lifts', short: '', setup: '', steps: [], breathing: '', mistakes: [] },
  createdAt: T,
  updatedAt: T,
};

const entries: SetEntry[] = [
  { id: 'ex_own', name: 'Heel lifts', description: '', userExerciseId: 'ux_1', muscles: saved },
  { id: 'ex_deleted_own', name: 'Gone', description: '', userExerciseId: 'ux_gone', muscles: saved },
  { id: 'ex_copy', name: 'Squat', description: '', catalogId: 'neck_rolls', muscles: saved },
];
const sets: ExerciseSet[] = [{ id: 'set_1', name: 'Mine', description: '', exercises: entries, createdAt: T, updatedAt: T }];

it.each([
  ['a catalog id from a preset', 'neck_rolls', musclesForCatalogId('neck_rolls')],
  ['a set entry for an own exercise: its current muscles', 'ex_own', current],
  ['a set entry whose own exercise was deleted: the saved copy', 'ex_deleted_own', saved],
  ['a set entry copied from the catalog: the saved copy', 'ex_copy', saved],
  ['an own exercise id', 'ux_1', current],
  ['an id of a deleted set entry', 'ex_gone', undefined],
])('finds the muscles of %s', (_name, id, expected) => {
  expect(muscleLookup(sets, [own])(id)).toEqual(expected);
});
