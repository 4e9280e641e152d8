// What the information dialog shows for an item of today's list: the user's
// exercise while it exists, else the catalog's, else what the item itself knows.
import { findExerciseById, textFor } from '../../catalog';
import type { RotationItem } from '../../engine';
import type { UserExercise } from '../../store/records';
import type { ExerciseDetailProps } from '../catalog/exerciseDetailProps';

export type InfoContent =
  | Pick<Extract<ExerciseDetailProps, { own: boolean }>, 'exercise' | 'text' | 'own'>
  | Pick<Extract<ExerciseDetailProps, { muscles: object }>, 'text' | 'muscles'>;

export function infoContent(item: RotationItem, userExercises: readonly UserExercise[], language: string): InfoContent {
  const own = item.userExerciseId ? userExercises.find((exercise) => exercise.id === item.userExerciseId) : undefined;
  if (own) return { exercise: own, text: own.text, own: true };
  const builtIn = item.catalogId ? findExerciseById(item.catalogId) : undefined;
  if (builtIn) return { exercise: builtIn, text: textFor(builtIn, language), own: false };
  return { text: { name: item.name, short: item.description }, muscles: item.muscles };
}
