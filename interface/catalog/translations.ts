import { CATALOG, catalogLanguages } from './records';
import { textFor } from './lookup';

/** One language's `exercises` section of the translation tables. */
export type ExerciseTranslations = Record<string, { name: string; description: string }>;

/** `exercises.<id>.name` and `.description` for one language, with the fallback of textFor. */
export function exerciseTranslationsFor(language: string): ExerciseTranslations {
  const section: ExerciseTranslations = {};
  for (const exercise of CATALOG) {
    const text = textFor(exercise, language);
    section[exercise.id] = { name: text.name, description: text.short };
  }
  return section;
}

/**
 * The `exercises` section of every language whose catalog texts are loaded, to merge into the
 * translation tables at start. Each call builds fresh objects, so the tables may keep and extend them.
 */
export function catalogTranslations(): Record<string, ExerciseTranslations> {
  return Object.fromEntries(catalogLanguages().map((language) => [language, exerciseTranslationsFor(language)]));
}
