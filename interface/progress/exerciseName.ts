// The name shown for a logged exercise id: a set entry's, an own exercise's or
// the catalog's in the language shown.
import { findExerciseById, textFor } from '../catalog';
import { entryItem } from '../engine/rotationItems';
import type { ExerciseSet, UserExercise } from '../store/records';

/** Undefined when no exercise with the id exists any more. */
export type ExerciseNamer = (exerciseId: string) => string | undefined;

export function exerciseNamer(sets: readonly ExerciseSet[], userExercises: readonly UserExercise[], language: string): ExerciseNamer {
  const entries = new Map(sets.flatMap((set) => set.exercises.map((entry) => [entry.id, entry] as const)));
  const own = new Map(userExercises.map((exercise) => [exercise.id, exercise.text.name]));
  return (exerciseId) => {
    const entry = entries.get(exerciseId);
    if (entry) return entryItem(entry, userExercises).name;
    const exercise = findExerciseById(exerciseId);
    return exercise ? textFor(exercise, language).name : own.get(exerciseId);
  };
}
