import { CATALOG } from './records';
import { textFor } from './lookup';

/** One language's `exercises` section of the translation tables. */
export type ExerciseTranslations = Record<string, { name: string; description: string }>;

/** Languages of the interface; each table gets a generated `exercises` section. */
export const CATALOG_LANGUAGES = ['en', 'ru'] as const;
export type CatalogLanguage = (typeof CATALOG_LANGUAGES)[number];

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
 * The `exercises` section of every interface language, to merge into the translation tables
 * once at start. Each call builds fresh objects, so the tables may keep and extend them.
 */
export function catalogTranslations(): Record<CatalogLanguage, ExerciseTranslations> {
  return { en: exerciseTranslationsFor('en'), ru: exerciseTranslationsFor('ru') };
}
