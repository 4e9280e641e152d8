import { catalogTranslations } from '../../catalog';
import { initI18n } from '../../store/i18n';
import { memoryStore } from './fakes';

/** The interface's translation set-up in English, caching the language in memory. */
export function englishInterface(): void {
  initI18n({ exercises: catalogTranslations(), store: memoryStore().store, preferredLanguages: ['en'], root: null });
}
