// The hand-written tables plus the generated `exercises` section of each language.
import en from './locales/en.json';
import ru from './locales/ru.json';
import type { LanguageCode } from './languages';

export interface TranslationTable {
  [key: string]: string | TranslationTable;
}

export const baseTables: Readonly<Record<LanguageCode, TranslationTable>> = { en, ru };

/** The catalog's generated names and descriptions, per language, keyed by exercise id. */
export type ExerciseSections = Partial<Record<LanguageCode, TranslationTable>>;

export function buildTables(exercises: ExerciseSections = {}): Record<LanguageCode, TranslationTable> {
  const withExercises = (code: LanguageCode): TranslationTable => {
    const section = exercises[code];
    return section ? { ...baseTables[code], exercises: section } : { ...baseTables[code] };
  };
  return { en: withExercises('en'), ru: withExercises('ru') };
}
