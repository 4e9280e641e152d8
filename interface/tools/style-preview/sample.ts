// Sample exercises for the preview, taken from the real catalog so names, texts and
// figures have their true lengths.

import { textFor, type CatalogExercise, type ExerciseText, type MuscleSpec } from '../../catalog';
import { catalogById } from '../../catalog/records';
import { resolvedLanguage } from '../../store/i18n';

export interface SampleExercise {
  id: string;
  name: string;
  short: string;
  spec: MuscleSpec;
  exercise: CatalogExercise;
  text: ExerciseText;
}

export function sample(id: string): SampleExercise {
  const exercise = catalogById.get(id);
  if (!exercise) throw new Error(`the catalog has no exercise ${id}`);
  const text = textFor(exercise, resolvedLanguage());
  return { id, name: text.name, short: text.short, spec: exercise.muscles, exercise, text };
}

/** The light warm-up, as today's list shows it. */
export const WARMUP_IDS = ['neck_rolls', 'shoulder_rolls', 'standing_stretch', 'torso_twists', 'wrist_circles', 'side_bends'];

/** The first six of "Back, all day", three per break. */
export const BACK_DAY_IDS = [
  'standing_back_extension',
  'shoulder_rolls',
  'march_in_place',
  'standing_cat_cow',
  'standing_hip_flexor_stretch',
  'chin_tucks',
];
