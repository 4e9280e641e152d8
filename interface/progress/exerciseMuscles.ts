// The muscles of a logged exercise id. Presets log catalog ids, custom sets log
// their entry ids, whose muscles come from the own exercise they point to or
// the copy saved with the entry.
import { musclesForCatalogId, type MuscleSpec } from '../catalog';
import { entryItem } from '../engine/rotationItems';
import type { ExerciseSet, UserExercise } from '../store/records';

/** Undefined when no exercise with the id exists any more. */
export type MuscleLookup = (exerciseId: string) => MuscleSpec | undefined;

export function muscleLookup(sets: readonly ExerciseSet[], userExercises: readonly UserExercise[]): MuscleLookup {
  const entries = new Map(sets.flatMap((set) => set.exercises.map((entry) => [entry.id, entry] as const)));
  const own = new Map(userExercises.map((exercise) => [exercise.id, exercise.muscles]));
  return (exerciseId) => {
    const entry = entries.get(exerciseId);
    if (entry) return entryItem(entry, userExercises).muscles;
    return musclesForCatalogId(exerciseId) ?? own.get(exerciseId);
  };
}
