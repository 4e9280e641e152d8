// The exercise editor's rules: the form a source opens with, the muscle spec
// the icon shows while editing, when the form may be saved, and the record a
// save stores.
import { textFor } from '../../catalog/lookup';
import { deriveMuscleSpec } from '../../catalog/muscleSpec';
import type { BodyArea, CatalogExercise, EquipmentKey, ExerciseKind, MuscleSpec } from '../../catalog/model';
import type { UserExercise, UserExerciseText } from '../../store/records';

export type ExerciseEditorSource =
  | { kind: 'catalog'; exercise: CatalogExercise }
  | { kind: 'own'; exercise: UserExercise }
  | { kind: 'new'; prefill?: { name: string; short: string } };

export type ExerciseEditorMode = 'copy' | 'edit' | 'create';

export function editorModeOf(source: ExerciseEditorSource): ExerciseEditorMode {
  return source.kind === 'catalog' ? 'copy' : source.kind === 'own' ? 'edit' : 'create';
}

/** Longest typed input of each text field, in characters. */
export const EXERCISE_TEXT_LIMITS = Object.freeze({
  name: 60,
  short: 240,
  setup: 1000,
  steps: 3000,
  breathing: 500,
  mistakes: 2000,
});

export type ExerciseTextField = keyof typeof EXERCISE_TEXT_LIMITS;

export interface ExerciseForm {
  name: string;
  short: string;
  setup: string;
  /** One item per line. */
  steps: string;
  breathing: string;
  /** One item per line. */
  mistakes: string;
  /** In the order the chips were switched on. */
  areas: BodyArea[];
  kinds: ExerciseKind[];
  equipment: EquipmentKey[];
}

export const TEXT_FIELDS: readonly ExerciseTextField[] = ['name', 'short', 'setup', 'steps', 'breathing', 'mistakes'];

/** The form a source opens with; a built-in gives its text in the interface language. */
export function initialExerciseForm(source: ExerciseEditorSource, language: string): ExerciseForm {
  if (source.kind === 'new') {
    return {
      name: source.prefill?.name ?? '',
      short: source.prefill?.short ?? '',
      setup: '',
      steps: '',
      breathing: '',
      mistakes: '',
      areas: [],
      kinds: [],
      equipment: [],
    };
  }
  const text = source.kind === 'catalog' ? textFor(source.exercise, language) : source.exercise.text;
  return {
    name: text.name,
    short: text.short,
    setup: text.setup,
    steps: text.steps.join('\n'),
    breathing: text.breathing,
    mistakes: text.mistakes.join('\n'),
    areas: [...source.exercise.areas],
    kinds: [...source.exercise.kinds],
    equipment: [...source.exercise.equipment],
  };
}

/** Same members, whatever the order. */
export function sameMembers<T>(a: readonly T[], b: readonly T[]): boolean {
  return a.length === b.length && b.every((value) => a.includes(value));
}

/**
 * The spec the icon shows and the save stores. A built-in, or an own copy of one,
 * keeps its hand-made spec while the ticked areas are the ones it opened with;
 * anything else is derived from the ticked areas and kinds.
 */
export function liveMuscleSpec(source: ExerciseEditorSource, form: ExerciseForm, initial: ExerciseForm): MuscleSpec {
  const keepsOwnSpec =
    source.kind === 'catalog' || (source.kind === 'own' && source.exercise.basedOn !== undefined);
  if (keepsOwnSpec && sameMembers(form.areas, initial.areas)) return source.exercise.muscles;
  return deriveMuscleSpec(form.areas, form.kinds);
}

export function isFormChanged(form: ExerciseForm, initial: ExerciseForm): boolean {
  return (
    TEXT_FIELDS.some((field) => form[field].trim() !== initial[field].trim()) ||
    !sameMembers(form.areas, initial.areas) ||
    !sameMembers(form.kinds, initial.kinds) ||
    !sameMembers(form.equipment, initial.equipment)
  );
}

/** A name is needed; one's own exercise must also have been changed. */
export function canSaveExercise(source: ExerciseEditorSource, form: ExerciseForm, initial: ExerciseForm): boolean {
  return form.name.trim() !== '' && (source.kind !== 'own' || isFormChanged(form, initial));
}

/** Lines of a list field, trimmed, empty ones dropped. */
export function textLines(text: string): string[] {
  return text
    .split(/\r\n|\r|\n/)
    .map((line) => line.trim())
    .filter((line) => line !== '');
}

/** How a save stores the form: as a new exercise, over the edited one, or as a copy of it. */
export type SaveChoice = 'new' | 'change' | 'copy';

export interface SavedExerciseInput {
  source: ExerciseEditorSource;
  form: ExerciseForm;
  initial: ExerciseForm;
  choice: SaveChoice;
  /** ISO time of the save. */
  now: string;
  newId: () => string;
  /** Fills `customSets.copyName`. */
  copyName: (name: string) => string;
}

export function savedUserExercise({ source, form, initial, choice, now, newId, copyName }: SavedExerciseInput): UserExercise {
  const changing = choice === 'change' && source.kind === 'own' ? source.exercise : undefined;
  const name = form.name.trim();
  const text: UserExerciseText = {
    name: choice === 'copy' && name === initial.name.trim() ? copyName(name) : name,
    short: form.short.trim(),
    setup: form.setup.trim(),
    steps: textLines(form.steps),
    breathing: form.breathing.trim(),
    mistakes: textLines(form.mistakes),
  };
  const basedOn =
    source.kind === 'catalog' ? source.exercise.id : source.kind === 'own' ? source.exercise.basedOn : undefined;
  return {
    id: changing ? changing.id : newId(),
    areas: [...form.areas],
    kinds: [...form.kinds],
    equipment: [...form.equipment],
    muscles: liveMuscleSpec(source, form, initial),
    text,
    ...(basedOn !== undefined ? { basedOn } : {}),
    createdAt: changing ? changing.createdAt : now,
    updatedAt: now,
  };
}
