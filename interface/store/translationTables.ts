// The hand-written tables plus the generated `exercises` section of each language. English is
// part of the main script as the fallback; every other table is registered once its language
// has been loaded (see languagePacks/).
import en from './locales/en.json';
import type { LanguageCode } from './languages';

export interface TranslationTable {
  [key: string]: string | TranslationTable;
}

const loadedTables = new Map<LanguageCode, TranslationTable>([['en', en]]);

/** Makes a language's hand-written table available to every later `buildTables`. */
export function registerTable(code: LanguageCode, table: TranslationTable): void {
  loadedTables.set(code, table);
}

/** The hand-written table of a language, once it has been loaded. */
export function baseTable(code: LanguageCode): TranslationTable | undefined {
  return loadedTables.get(code);
}

/** The catalog's generated names and descriptions, per language, keyed by exercise id. */
export type ExerciseSections = Partial<Record<LanguageCode, TranslationTable>>;

/** A fresh table of each language that has a loaded table or a section, with its section added. */
export function buildTables(exercises: ExerciseSections = {}): Partial<Record<LanguageCode, TranslationTable>> {
  const built: Partial<Record<LanguageCode, TranslationTable>> = {};
  const codes = new Set<LanguageCode>([...loadedTables.keys(), ...(Object.keys(exercises) as LanguageCode[])]);
  for (const code of codes) built[code] = withExercises(loadedTables.get(code) ?? {}, exercises[code]);
  return built;
}

/** A copy of the table with the section as its `exercises`, or a plain copy without one. */
export function withExercises(table: TranslationTable, section: TranslationTable | undefined): TranslationTable {
  return section ? { ...table, exercises: section } : { ...table };
}
