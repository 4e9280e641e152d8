// Record model of the built-in exercise catalog. The arrays fix the order of
// the filter and editor chips, so keep them in this order.

export const BODY_AREAS = [
  'legs',
  'glutes',
  'arms',
  'shoulders',
  'chest',
  'back',
  'core',
  'fullbody',
] as const;
export type BodyArea = (typeof BODY_AREAS)[number];

export const EXERCISE_KINDS = ['warmup', 'stretch', 'gymnastics', 'strength'] as const;
export type ExerciseKind = (typeof EXERCISE_KINDS)[number];

export const EQUIPMENT_KEYS = [
  'none',
  'band',
  'dumbbells',
  'kettlebell',
  'pullup_bar',
  'wall_bars',
  'dip_bars',
  'furniture',
] as const;
export type EquipmentKey = (typeof EQUIPMENT_KEYS)[number];

export const MUSCLE_KEYS = [
  'neck',
  'delts',
  'chest',
  'serratus',
  'abs',
  'obliques',
  'hips',
  'adductors',
  'biceps',
  'forearms',
  'hands',
  'quads',
  'shins',
  'feet',
  'traps',
  'lats',
  'lowerBack',
  'abductors',
  'glutes',
  'triceps',
  'hamstrings',
  'calves',
  'achilles',
] as const;
export type MuscleKey = (typeof MUSCLE_KEYS)[number];

export const JOINT_KEYS = [
  'neck',
  'shoulders',
  'elbows',
  'wrists',
  'spine',
  'hips',
  'knees',
  'ankles',
] as const;
export type JointKey = (typeof JOINT_KEYS)[number];

export const MUSCLE_TYPES = ['strength', 'stretch', 'mobility'] as const;
export type MuscleType = (typeof MUSCLE_TYPES)[number];

/** The figure setting: `m` male (the default), `f` female. */
export const FIGURES = ['m', 'f'] as const;
export type Figure = (typeof FIGURES)[number];

export const FIGURE_VIEWS = ['front', 'back'] as const;
export type FigureView = (typeof FIGURE_VIEWS)[number];

/** What the muscle map highlights. An absent list means an empty one. */
export interface MuscleSpec {
  view: FigureView;
  /** Absent means `strength`. */
  type?: MuscleType;
  main?: MuscleKey[];
  extra?: MuscleKey[];
  joints?: JointKey[];
}

/** What lists and the first screen show of an exercise. */
export interface ExerciseSummary {
  name: string;
  /** Searched by the name lookup, never shown. */
  aliases?: string[];
  short: string;
}

/** How to do an exercise: shown only in the exercise's detail and editor. */
export interface ExerciseInstructions {
  setup: string;
  steps: string[];
  breathing: string;
  mistakes: string[];
}

/** The text of one exercise in one language. */
export interface ExerciseText extends ExerciseSummary, ExerciseInstructions {}

export interface CatalogExercise {
  id: string;
  areas: BodyArea[];
  kinds: ExerciseKind[];
  equipment: EquipmentKey[];
  muscles: MuscleSpec;
  /** Keyed by language code: `en` always, another language once it is loaded. */
  text: Record<string, ExerciseText>;
}

/** A plain figure with nothing highlighted. */
export const DEFAULT_MUSCLE_SPEC: Readonly<MuscleSpec> = Object.freeze({ view: 'front' });
