// Every language but English arrives as one chunk with its interface table and catalog texts,
// loaded before the first render when it is the chosen language and otherwise when chosen
// (main.tsx makes this the loader of setLanguage), so the start reads one language whatever
// the number of languages.
import { attachCatalogTexts } from '../catalog/records';
import { exerciseTranslationsFor } from '../catalog/translations';
import type { ExerciseText } from '../catalog/model';
import { addLanguage } from '../store/i18n';
import { resolveLanguage, type LanguageCode } from '../store/languages';
import type { TranslationTable } from '../store/translationTables';

interface LanguagePack {
  table: TranslationTable;
  texts: unknown;
}

type PackLanguage = Exclude<LanguageCode, 'en'>;

const PACKS: Record<PackLanguage, () => Promise<LanguagePack>> = {
  ru: () => import('./ru'),
  de: () => import('./de'),
  es: () => import('./es'),
  fr: () => import('./fr'),
  'pt-BR': () => import('./pt-BR'),
};

const loads = new Map<LanguageCode, Promise<void>>();

function install(language: PackLanguage, pack: LanguagePack): void {
  attachCatalogTexts(language, pack.texts as Record<string, ExerciseText>);
  addLanguage(language, pack.table, exerciseTranslationsFor(language));
}

/**
 * Loads the language that serves a code, once; English is always there. A failed load may be
 * tried again.
 */
export function loadLanguage(code: string): Promise<void> {
  const language = resolveLanguage(code);
  if (language === 'en') return Promise.resolve();
  const known = loads.get(language);
  if (known) return known;
  const loading = PACKS[language]().then((loaded) => install(language, loaded));
  loads.set(language, loading);
  loading.catch(() => loads.delete(language));
  return loading;
}
