// Translation of every visible text. i18next does the lookup: keys tried in
// order, each in the active language and then English (a regional code tries
// itself, its language part, then English), `<key>_<category>` before the plain
// key when a count is given, and the last key shown when nothing has a text.
import i18next, { type i18n } from 'i18next';
import { localStore, type LocalStore } from './localStore';
import {
  activeCode,
  chooseLanguage,
  FALLBACK_LANGUAGE,
  languagePart,
  resolveLanguage,
  supportedLanguages,
  type LanguageCode,
} from './languages';
import { baseTable, buildTables, registerTable, withExercises, type ExerciseSections, type TranslationTable } from './translationTables';

export { supportedLanguages, type LanguageCode } from './languages';
export type { ExerciseSections, TranslationTable } from './translationTables';

/** Placeholder values: `count` (also picks the plural form), `name`, `n`. */
export type TranslationValues = { count?: number; name?: string; n?: number } & Record<string, string | number>;

export type LanguageListener = (code: string) => void;

export interface I18nOptions {
  /** The generated `exercises` section of each loaded table. */
  exercises?: ExerciseSections;
  /** Where the language is cached; defaults to the web view's store. */
  store?: LocalStore;
  /** The system's preferred languages, in order; defaults to the web view's. */
  preferredLanguages?: readonly string[];
  /** Receives the `lang` attribute; defaults to the document root. */
  root?: HTMLElement | null;
  /** The operating-system name for the variant keys (`macos`, `windows`, …). */
  osName?: () => string | undefined;
}

interface Setup {
  instance: i18n;
  store: LocalStore;
  root: HTMLElement | null;
}

let setup: Setup | null = null;
let osNameSource: () => string | undefined = () => undefined;
const listeners = new Set<LanguageListener>();

function browserLanguages(): readonly string[] {
  if (typeof navigator === 'undefined') return [];
  if (navigator.languages?.length) return navigator.languages;
  return navigator.language ? [navigator.language] : [];
}

function setRootLanguage(root: HTMLElement | null, code: string): void {
  root?.setAttribute('lang', resolveLanguage(code));
}

/** The code `initI18n` will choose: the cached one, else the system's first supported language. */
export function startLanguage(options: Pick<I18nOptions, 'store' | 'preferredLanguages'> = {}): string {
  const store = options.store ?? localStore;
  return chooseLanguage([store.loadCachedLanguage(), ...(options.preferredLanguages ?? browserLanguages())]);
}

/**
 * Builds the tables of the loaded languages and chooses the language, synchronously,
 * so that the first render already speaks it: load the chosen language's table
 * first (languagePacks/). Call once before the first render; calling again builds
 * everything anew.
 */
export function initI18n(options: I18nOptions = {}): void {
  const store = options.store ?? localStore;
  const root = options.root !== undefined ? options.root : typeof document === 'undefined' ? null : document.documentElement;
  if (options.osName) osNameSource = options.osName;

  const code = startLanguage({ store, preferredLanguages: options.preferredLanguages });
  const resources = Object.fromEntries(
    Object.entries(buildTables(options.exercises)).map(([language, table]) => [language, { translation: table }]),
  );
  const instance = i18next.createInstance();
  void instance.init({
    resources,
    lng: code,
    fallbackLng: FALLBACK_LANGUAGE,
    // Language parts: with nonExplicitSupportedLngs, i18next takes `pt-BR` (or `de-AT`) as supported through `pt`.
    supportedLngs: [...new Set(supportedLanguages.map((language) => languagePart(language.code)))],
    nonExplicitSupportedLngs: true,
    initAsync: false,
    // Keys are dotted paths only; a colon in a shown key must not pick a namespace.
    nsSeparator: false,
    // Views show texts as text, never as markup.
    interpolation: { escapeValue: false },
    // A section is no text: show the key, as for a missing one.
    returnedObjectHandler: (key: string) => key,
  });
  setup = { instance, store, root };
  store.cacheLanguage(code);
  setRootLanguage(root, code);
}

function current(): Setup {
  if (!setup) initI18n();
  return setup as Setup;
}

/**
 * The text of the first key that has one, placeholders filled in as given
 * (values are never escaped and never expanded further); the last key itself
 * when none has a text.
 */
export function translate(key: string | readonly string[], values?: TranslationValues): string {
  const keys = typeof key === 'string' ? [key] : [...key];
  if (keys.length === 0) return '';
  const options: Record<string, unknown> = { replace: values ?? {}, nest: false };
  if (values?.count !== undefined) options.count = values.count;
  return current().instance.t(keys, options) as string;
}

export const t = translate;

/** The active code as chosen or set, possibly regional (`ru-RU`). */
export function currentLanguage(): string {
  return current().instance.language;
}

/** The language of the table that serves the active code (`de` for `de-AT`). */
export function resolvedLanguage(): LanguageCode {
  return resolveLanguage(currentLanguage());
}

/**
 * Adds a loaded language's table with its generated `exercises` section, for this
 * set-up and every later one.
 */
export function addLanguage(code: LanguageCode, table: TranslationTable, exercises?: TranslationTable): void {
  registerTable(code, table);
  setup?.instance.addResourceBundle(code, 'translation', withExercises(table, exercises), true, true);
}

/** Loads a language's table (and whatever else comes with it) before it is set. */
export type LanguageLoader = (language: LanguageCode) => Promise<void>;

let loader: LanguageLoader | null = null;
let choices = 0;

/** Sets what `setLanguage` calls for a language whose table is not loaded yet. */
export function setLanguageLoader(load: LanguageLoader | null): void {
  loader = load;
}

function apply(code: string): void {
  const { instance, store, root } = current();
  void instance.changeLanguage(code);
  store.cacheLanguage(code);
  setRootLanguage(root, code);
  for (const listener of [...listeners]) listener(code);
}

/**
 * Makes the code active, caches it for the next start and tells every listener; at once
 * when its table is loaded, else once the loader has loaded it (in English if that fails).
 * When choices overlap, the last one wins. Invalid codes are ignored.
 */
export function setLanguage(code: string): void {
  const canonical = activeCode(code);
  if (!canonical) return;
  const choice = ++choices;
  const language = resolveLanguage(canonical);
  if (baseTable(language) || !loader) {
    apply(canonical);
    return;
  }
  const settle = () => {
    if (choice === choices) apply(canonical);
  };
  loader(language).then(settle, settle);
}

/** Returns the operation that removes the listener. */
export function subscribeLanguage(listener: LanguageListener): () => void {
  const entry: LanguageListener = (code) => listener(code);
  listeners.add(entry);
  return () => {
    listeners.delete(entry);
  };
}

/** Sets where the operating-system name of the variant keys comes from. */
export function setOsNameSource(source: () => string | undefined): void {
  osNameSource = source;
}

/** The key's variant for the operating system first, then the key itself. */
export function osVariantKeys(key: string, os: string | undefined = osNameSource()): string[] {
  return os ? [`${key}_${os}`, key] : [key];
}

/** `translate` of the key's operating-system variant, falling back to the plain key. */
export function translateForOs(key: string, values?: TranslationValues, os?: string): string {
  return translate(osVariantKeys(key, os ?? osNameSource()), values);
}

export { useLanguage } from './useLanguage';
