// What the exercise detail is given. The catalog browser draws the selected
// exercise through a detail view that its opener hands in.
import type { ComponentType } from 'preact';
import type { CatalogExercise, ExerciseText, MuscleSpec } from '../../catalog/model';
import type { Figure, UserExercise, UserExerciseText } from '../../store/records';

interface DetailBase {
  figure: Figure;
  /** Id of the element that holds the exercise's name, for the dialog that names itself by it. */
  titleId: string;
}

/** A whole exercise: tags, muscle lists and the full description. */
export interface FullExerciseDetailProps extends DetailBase {
  exercise: CatalogExercise | UserExercise;
  /** The text block to show: the interface language's for a built-in, the only one for an own exercise. */
  text: ExerciseText | UserExerciseText;
  /** Shows the "Mine" tag. */
  own: boolean;
  muscles?: undefined;
}

/** Only what a set entry knows: a name, a short text and a muscle spec; no tags, no full description. */
export interface BriefExerciseDetailProps extends DetailBase {
  exercise?: undefined;
  text: { name: string; short: string };
  muscles: MuscleSpec;
  own?: undefined;
}

export type ExerciseDetailProps = FullExerciseDetailProps | BriefExerciseDetailProps;

export type ExerciseDetailView = ComponentType<ExerciseDetailProps>;
