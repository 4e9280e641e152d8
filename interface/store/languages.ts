// The interface's languages and how the language is chosen at start.

/** In the order of the language switch. English is the fallback. */
export const supportedLanguages = [
  { code: 'en', label: 'English' },
  { code: 'ru', label: 'Русский' },
] as const;

export type LanguageCode = (typeof supportedLanguages)[number]['code'];

export const FALLBACK_LANGUAGE: LanguageCode = 'en';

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

/** The language whose table serves a code: the code itself, its language part, else English. */
export function resolveLanguage(code: string): LanguageCode {
  if (isLanguageCode(code)) return code;
  const part = languagePart(code);
  return isLanguageCode(part) ? part : FALLBACK_LANGUAGE;
}

/**
 * The first candidate whose language is supported, canonical and with its
 * region kept (the system's `ru-RU` stays `ru-RU`); English when none is.
 * Candidates come in order of precedence: the cached code, then the system's
 * preferred languages. Absent and empty ones are passed over.
 */
export function chooseLanguage(candidates: readonly (string | null | undefined)[]): string {
  for (const candidate of candidates) {
    if (!candidate) continue;
    const canonical = canonicalLanguage(candidate);
    if (canonical && isLanguageCode(languagePart(canonical))) return canonical;
  }
  return FALLBACK_LANGUAGE;
}
