// The chosen language's chunk is asked for while the script is still being evaluated, first of
// all the modules that do not need it, so it arrives alongside the rest of the start.
import { startLanguage } from '../store/i18n';
import { loadLanguageSummary } from './load';

/** The language the start will choose (`initI18n` chooses it again, from the same records). */
export const startLanguageCode: string = startLanguage();

/** Settles once what the first screen needs of the start's language is loaded (at once for English), or its load failed. */
export const startLanguageLoaded: Promise<void> = loadLanguageSummary(startLanguageCode);
