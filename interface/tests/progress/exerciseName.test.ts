import { beforeAll, expect, it } from 'vitest';
import { exerciseNamer } from '../../progress/exerciseName';
import type { ExerciseSet, UserExercise } from '../../store/records';
import { loadLanguage } from '../../languagePacks/load';

// Russian texts come as a chunk of their own; these tests read them.
beforeAll(() => loadLanguage('ru'));

const T = '2024-05-06T09:00:00.000Z';
const own: UserExercise = {
  id: 'ux_1',
  areas: ['legs'],
  kinds: ['strength'],
  equipment: ['none'],
  muscles: { view: 'back', main: ['calves'] },
  text: { name: 'Heel lifts', short: '', setup: '', steps: [], breathing: '', mistakes: [] },
  createdAt: T,
  updatedAt: T,
};
const sets: ExerciseSet[] = [
  {
    id: 'set_1',
    name: 'Mine',
    description: '',
    exercises: [
      { id: 'ex_own', name: 'Old name', description: '', userExerciseId: 'ux_1' },
      { id: 'ex_plain', name: 'Desk stretch', description: '' },
    ],
    createdAt: T,
    updatedAt: T,
  },
];

it.each([
  ['a catalog id, in the language shown', 'neck_rolls', 'ru', 'Вращения головой'],
  ['a catalog id in a regional language', 'neck_rolls', 'en-GB', 'Neck rolls'],
  ['a set entry for an own exercise: its current name', 'ex_own', 'en', 'Heel lifts'],
  ['a set entry of its own', 'ex_plain', 'ru', 'Desk stretch'],
  ['an own exercise id', 'ux_1', 'en', 'Heel lifts'],
  ['an id nothing has any more', 'ex_gone', 'en', undefined],
])('names %s', (_name, id, language, expected) => {
  expect(exerciseNamer(sets, [own], language)(id)).toBe(expected);
});
