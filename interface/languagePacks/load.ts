// Every language but English arrives as a pack with its interface table and its catalog
// summaries (names and short texts), loaded before the first render when it is the chosen
// language; the start reads one language whatever the number of languages. The catalog's
// instructions, English's included, are chunks of their own: only an exercise's detail and
// editor show them, so they are loaded after the first frame (laterViews.ts) or with a language
// chosen later (main.tsx makes loadLanguage the loader of setLanguage).
import { attachCatalogInstructions, attachCatalogTexts } from '../catalog/records';
import { exerciseTranslationsFor } from '../catalog/translations';
import type { ExerciseInstructions, ExerciseSummary } from '../catalog/model';
import { addLanguage } from '../store/i18n';
import { resolveLanguage, type LanguageCode } from '../store/languages';
import type { TranslationTable } from '../store/translationTables';

interface LanguagePack {
  table: TranslationTable;
  texts: Readonly<Record<string, ExerciseSummary>>;
}

type PackLanguage = Exclude<LanguageCode, 'en'>;

const PACKS: Record<PackLanguage, () => Promise<LanguagePack>> = {
  ru: () => import('./ru'),
  de: () => import('./de'),
  es: () => import('./es'),
  fr: () => import('./fr'),
  'pt-BR': () => import('./pt-BR'),
};

type Instructions = Readonly<Record<string, ExerciseInstructions>>;

const INSTRUCTIONS: Record<LanguageCode, () => Promise<{ default: Instructions }>> = {
  en: () => import('../catalog/data/texts.en.json?instructions'),
  ru: () => import('../catalog/data/texts.ru.json?instructions'),
  de: () => import('../catalog/data/texts.de.json?instructions'),
  es: () => import('../catalog/data/texts.es.json?instructions'),
  fr: () => import('../catalog/data/texts.fr.json?instructions'),
  'pt-BR': () => import('../catalog/data/texts.pt-BR.json?instructions'),
};

/** Runs `load` once per key; a failed load may be tried again. */
function once<K>(load: (key: K) => Promise<void>): (key: K) => Promise<void> {
  const loads = new Map<K, Promise<void>>();
  return (key) => {
    const known = loads.get(key);
    if (known) return known;
    const loading = load(key);
    loads.set(key, loading);
    loading.catch(() => loads.delete(key));
    return loading;
  };
}

const loadPack = once((language: PackLanguage) =>
  PACKS[language]().then((pack) => {
    attachCatalogTexts(language, pack.texts);
    addLanguage(language, pack.table, exerciseTranslationsFor(language));
  }),
);

const loadInstructions = once((language: LanguageCode) =>
  INSTRUCTIONS[language]().then((chunk) => attachCatalogInstructions(language, chunk.default)),
);

/** What the first screen needs of the language that serves a code: its pack (nothing for English). */
export function loadLanguageSummary(code: string): Promise<void> {
  const language = resolveLanguage(code);
  return language === 'en' ? Promise.resolve() : loadPack(language);
}

/**
 * All of the language that serves a code, with English's instructions, the fallback of any block
 * a language lacks; each part is loaded once.
 */
export function loadLanguage(code: string): Promise<void> {
  const language = resolveLanguage(code);
  return Promise.all([loadLanguageSummary(language), loadInstructions('en'), loadInstructions(language)]).then(() => undefined);
}
