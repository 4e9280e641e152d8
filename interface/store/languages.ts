// The interface's languages and how the language is chosen at start.

/** In the order of the language switch, each named in itself. English is the fallback. */
export const supportedLanguages = [
  { code: 'en', label: 'English' },
  { code: 'ru', label: 'Русский' },
  { code: 'de', label: 'Deutsch' },
  { code: 'es', label: 'Español' },
  { code: 'fr', label: 'Français' },
  { code: 'pt-BR', label: 'Português (Brasil)' },
] as const;

export type LanguageCode = (typeof supportedLanguages)[number]['code'];

export const FALLBACK_LANGUAGE: LanguageCode = 'en';

/** Languages served by one regional table whatever region is asked for. */
const TABLE_FOR_LANGUAGE: Readonly<Record<string, LanguageCode>> = { pt: 'pt-BR' };

export function isLanguageCode(value: unknown): value is LanguageCode {
  return supportedLanguages.some((language) => language.code === value);
}

/** The canonical form of a language tag (`ru-ru` gives `ru-RU`), or null when it is no valid tag. */
export function canonicalLanguage(code: string): string | null {
  try {
    return Intl.getCanonicalLocales(code.trim().replaceAll('_', '-'))[0] ?? null;
  } catch {
    return null;
  }
}

/** The part before the first hyphen, lower-cased. */
export function languagePart(code: string): string {
  return code.split('-', 1)[0].toLowerCase();
}

/** The supported language of a code's language part, if any (`pt-PT` gives `pt-BR`). */
function tableOfPart(code: string): LanguageCode | null {
  const part = languagePart(code);
  if (Object.hasOwn(TABLE_FOR_LANGUAGE, part)) return TABLE_FOR_LANGUAGE[part];
  return isLanguageCode(part) ? part : null;
}

/** The language whose table serves a code: the code itself, its language part, else English. */
export function resolveLanguage(code: string): LanguageCode {
  if (isLanguageCode(code)) return code;
  return tableOfPart(code) ?? FALLBACK_LANGUAGE;
}

/**
 * The code to make active for a tag: canonical, with its region kept (`de-AT` stays `de-AT`),
 * except where one regional table serves the whole language (any `pt` becomes `pt-BR`).
 * Null when the tag is invalid; an unsupported language stays as given, served in English.
 */
export function activeCode(tag: string): string | null {
  const canonical = canonicalLanguage(tag);
  if (!canonical) return null;
  const part = languagePart(canonical);
  return Object.hasOwn(TABLE_FOR_LANGUAGE, part) ? TABLE_FOR_LANGUAGE[part] : canonical;
}

/**
 * The first candidate whose language is supported, as `activeCode` gives it; English when none is.
 * Candidates come in order of precedence: the cached code, then the system's
 * preferred languages. Absent and empty ones are passed over.
 */
export function chooseLanguage(candidates: readonly (string | null | undefined)[]): string {
  for (const candidate of candidates) {
    if (!candidate) continue;
    const code = activeCode(candidate);
    if (code && tableOfPart(code)) return code;
  }
  return FALLBACK_LANGUAGE;
}
