import type { CatalogExercise, ExerciseText, MuscleSpec } from './model';
import { CATALOG, catalogById, catalogMusclesById } from './records';
import legacyIcons from './data/legacy-icons.json';
// Stored entries from before entries kept their catalog id carry an English or Russian name;
// the Russian names stay at hand whichever language is loaded.
import russianNames from './data/texts.ru.json?names';

export { deriveMuscleSpec, muscleTypeOf } from './muscleSpec';

export function findExerciseById(id: string): CatalogExercise | undefined {
  return catalogById.get(id);
}

export function musclesForCatalogId(id: string): MuscleSpec | undefined {
  return catalogMusclesById.get(id);
}

/** The block's name followed by its aliases. */
export function exerciseNames(text: Pick<ExerciseText, 'name' | 'aliases'>): string[] {
  return [text.name, ...(text.aliases ?? [])];
}

/**
 * The first exercise in catalog order with a name or alias equal to the query, ignoring case,
 * in any loaded language or in Russian. Only the query is trimmed; toLowerCase is
 * locale-independent, so Cyrillic names match too.
 */
export function findExerciseByName(query: string): CatalogExercise | undefined {
  const wanted = query.trim().toLowerCase();
  if (wanted === '') return undefined;
  const named = (names: Pick<ExerciseText, 'name' | 'aliases'> | undefined) =>
    names !== undefined && exerciseNames(names).some((name) => name.toLowerCase() === wanted);
  return CATALOG.find(
    (exercise) =>
      Object.values(exercise.text).some(named) || named(Object.hasOwn(russianNames, exercise.id) ? russianNames[exercise.id] : undefined),
  );
}

/**
 * The block for a language tag: the whole tag, then its primary subtag, then English.
 * A record with no English block at all shows its id rather than failing the view.
 */
export function textFor(exercise: CatalogExercise, language: string): ExerciseText {
  const primary = language.split('-')[0];
  return (
    blockFor(exercise, language) ??
    blockFor(exercise, primary) ??
    blockFor(exercise, 'en') ?? { name: exercise.id, short: '', setup: '', steps: [], breathing: '', mistakes: [] }
  );
}

function blockFor(exercise: CatalogExercise, language: string): ExerciseText | undefined {
  return Object.hasOwn(exercise.text, language) ? exercise.text[language] : undefined;
}

const legacyIconIds: Readonly<Record<string, string>> = legacyIcons;

/** Muscles for the emoji that older stored set entries carry; exact match, variation selectors included. */
export function musclesForLegacyIcon(icon: string): MuscleSpec | undefined {
  return Object.hasOwn(legacyIconIds, icon) ? catalogMusclesById.get(legacyIconIds[icon]) : undefined;
}
