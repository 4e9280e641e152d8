import { h, render } from 'preact';
import { act } from 'preact/test-utils';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import {
  addLanguage,
  currentLanguage,
  initI18n,
  osVariantKeys,
  resolvedLanguage,
  setLanguage,
  setLanguageLoader,
  setOsNameSource,
  subscribeLanguage,
  supportedLanguages,
  translate,
  translateForOs,
  useLanguage,
  type ExerciseSections,
} from '../../store/i18n';
import { chooseLanguage } from '../../store/languages';
import { LocalStore, STORE_KEYS, type StorageLike } from '../../store/localStore';
import { MemoryStorage, ThrowingStorage } from './fakeStorage';
import { loadLanguage } from '../../languagePacks/load';
import { catalogTranslations } from '../../catalog/translations';

// Russian texts come as a chunk of their own; these tests read them.
beforeAll(() => loadLanguage('ru'));

interface Start {
  cached?: string;
  preferred?: string[];
  storage?: StorageLike;
  exercises?: ExerciseSections;
}

function start({ cached, preferred = [], storage, exercises }: Start = {}) {
  const memory = new MemoryStorage(cached === undefined ? {} : { [STORE_KEYS.language]: cached });
  const root = document.createElement('html');
  initI18n({ store: new LocalStore(storage ?? memory), preferredLanguages: preferred, root, exercises });
  return { cache: () => memory.getItem(STORE_KEYS.language), root };
}

/** A plural family whose texts name their own category. */
const probe: ExerciseSections = {
  en: { probe_one: 'en:one', probe_other: 'en:other' },
  ru: { probe_one: 'ru:one', probe_few: 'ru:few', probe_many: 'ru:many', probe_other: 'ru:other' },
};

describe('plural forms', () => {
  it.each([
    [1, 'ru:one', 'en:one'],
    [2, 'ru:few', 'en:other'],
    [5, 'ru:many', 'en:other'],
    [11, 'ru:many', 'en:other'],
    [21, 'ru:one', 'en:other'],
    [22, 'ru:few', 'en:other'],
    [0, 'ru:many', 'en:other'],
    [1.5, 'ru:other', 'en:other'],
  ])('count %d is %s in Russian and %s in English', (count, ru, en) => {
    start({ preferred: ['ru'], exercises: probe });
    expect(translate('exercises.probe', { count })).toBe(ru);
    setLanguage('en');
    expect(translate('exercises.probe', { count })).toBe(en);
  });

  it.each([
    [1, '1 упражнение', '1 exercise'],
    [2, '2 упражнения', '2 exercises'],
    [5, '5 упражнений', '5 exercises'],
    [11, '11 упражнений', '11 exercises'],
    [21, '21 упражнение', '21 exercises'],
    [22, '22 упражнения', '22 exercises'],
    [1000, '1000 упражнений', '1000 exercises'],
  ])('customSets.count with %d', (count, ru, en) => {
    start({ preferred: ['ru-RU'] });
    expect(translate('customSets.count', { count })).toBe(ru);
    setLanguage('en');
    expect(translate('customSets.count', { count })).toBe(en);
  });

  it('takes the plural form by each table’s own rules when falling back to English', () => {
    start({ preferred: ['ru'], exercises: { en: probe.en } });
    expect(translate('exercises.probe', { count: 5 })).toBe('en:other');
    expect(translate('exercises.probe', { count: 1 })).toBe('en:one');
  });

  it('tries the plain key after the plural forms', () => {
    start({ preferred: ['ru'], exercises: { ru: { plain: 'ru:plain' } } });
    expect(translate('exercises.plain', { count: 3 })).toBe('ru:plain');
  });
});

describe('looking up keys', () => {
  it.each([
    [['app.title'], 'Zentrel'],
    [['missing.first', 'app.title', 'theme.label'], 'Zentrel'],
    [['theme.label', 'app.title'], 'Theme'],
    [['missing.first', 'missing.last'], 'missing.last'],
    [['nothing.here'], 'nothing.here'],
    [['colon:key'], 'colon:key'],
    [['settings.figures'], 'settings.figures'],
    [[], ''],
  ])('%j gives %j', (keys, text) => {
    start({ preferred: ['en'] });
    expect(translate(keys)).toBe(text);
  });

  it('shows the English text for a key the Russian table lacks', () => {
    start({ preferred: ['ru'], exercises: { en: { squat: { name: 'Squat' } } } });
    expect(translate('exercises.squat.name')).toBe('Squat');
    expect(translate('app.tagline')).toBe('Встаньте, разомнитесь — и снова за работу.');
  });

  it('serves a regional code from its language part', () => {
    start({ preferred: ['ru-RU'], exercises: { ru: { neck_rolls: { name: 'Вращения шеей' } } } });
    expect(translate('exercises.neck_rolls.name')).toBe('Вращения шеей');
  });

  it('fills placeholders as given, without escaping or expanding them', () => {
    start({ preferred: ['en'] });
    expect(translate('customSets.remove', { name: '<b>Tom & "Jerry"</b>' })).toBe('Remove <b>Tom & "Jerry"</b>');
    expect(translate('customSets.copyName', { name: '{{count}} $t(app.title)', count: 2 })).toBe(
      '{{count}} $t(app.title) (copy)',
    );
    expect(translate('customSets.exerciseName', { n: 3 })).toBe('Exercise 3');
    expect(translate('notify.breakBody', { name: 'lng' })).toBe('Next: lng');
  });
});

describe('operating-system variants', () => {
  it.each([
    ['macos', 'notify.app.denied', 'Zentrel notifications are turned off in macOS.'],
    ['macos', 'notify.app.default', 'Notifications are off. With the Zentrel window'],
    ['ios', 'notify.app.default', 'Notifications are off. With Zentrel in the background'],
    ['ios', 'update.open', 'Open App Store'],
    ['linux', 'update.open', 'Download'],
    [undefined, 'notify.app.denied', 'Zentrel notifications are turned off in the system settings.'],
  ])('under %s, %s starts %j', (os, key, text) => {
    start({ preferred: ['en'] });
    expect(translateForOs(key, {}, os).startsWith(text)).toBe(true);
  });

  it('gives the plain family of testDelayed under macOS, plural by language', () => {
    start({ preferred: ['en'] });
    expect(translateForOs('notify.app.testDelayed', { count: 10 }, 'macos')).toBe(
      'The notification comes in 10 seconds. Switch to another window: while Zentrel is in front, the system doesn\'t show it on screen.',
    );
    setLanguage('ru');
    expect(translateForOs('notify.app.testDelayed', { count: 10 }, 'macos')).toMatch(/^Уведомление придёт через 10 секунд\. /);
    expect(translateForOs('notify.app.testDelayed', { count: 3 }, 'ios')).toMatch(/^Уведомление придёт через 3 секунды\. Можно выйти/);
  });

  it('asks the configured source for the system name', () => {
    start({ preferred: ['en'] });
    setOsNameSource(() => 'ios');
    try {
      expect(osVariantKeys('update.open')).toEqual(['update.open_ios', 'update.open']);
      expect(translateForOs('update.open')).toBe('Open App Store');
    } finally {
      setOsNameSource(() => undefined);
    }
    expect(osVariantKeys('update.open')).toEqual(['update.open']);
  });
});

describe('choosing the language', () => {
  it.each([
    [[], 'en'],
    [[null, 'ru-RU'], 'ru-RU'],
    [['', 'ru'], 'ru'],
    [['ja-JP'], 'en'],
    [['ja', 'ru-RU', 'en'], 'ru-RU'],
    [['en', 'ru'], 'en'],
    [['ru', 'en-US'], 'ru'],
    [['it-IT', 'en-GB', 'ru'], 'en-GB'],
    [['de-AT'], 'de-AT'],
    [['es-419'], 'es-419'],
    [['fr-CA', 'en'], 'fr-CA'],
    [['pt-PT'], 'pt-BR'],
    [['pt-BR'], 'pt-BR'],
    [['pt'], 'pt-BR'],
    [['pt_br'], 'pt-BR'],
    [['zh-Hans-CN', 'es'], 'es'],
    [['ru-ru'], 'ru-RU'],
    [['ru_RU'], 'ru-RU'],
    [['RU'], 'ru'],
    [['not a tag!', 'ru'], 'ru'],
  ])('from %j takes %s', (candidates, code) => {
    expect(chooseLanguage(candidates)).toBe(code);
  });

  it.each([
    [{ preferred: ['ru-RU'] }, 'ru-RU', 'ru'],
    [{ preferred: ['ja-JP'] }, 'en', 'en'],
    [{ cached: 'ja', preferred: ['ru-RU'] }, 'ru-RU', 'ru'],
    [{ preferred: ['de-AT'] }, 'de-AT', 'de'],
    [{ preferred: ['es-419'] }, 'es-419', 'es'],
    [{ preferred: ['fr-CA'] }, 'fr-CA', 'fr'],
    [{ preferred: ['pt-PT'] }, 'pt-BR', 'pt-BR'],
    [{ cached: 'pt-BR', preferred: ['ru'] }, 'pt-BR', 'pt-BR'],
    [{ cached: 'ru', preferred: ['en-US'] }, 'ru', 'ru'],
    [{ cached: '', preferred: ['ru'] }, 'ru', 'ru'],
  ])('starting with %j uses and caches %s, documents %s', (setting, code, resolved) => {
    const { cache, root } = start(setting);
    expect(currentLanguage()).toBe(code);
    expect(resolvedLanguage()).toBe(resolved);
    expect(cache()).toBe(code);
    expect(root.getAttribute('lang')).toBe(resolved);
  });

  it('follows the system when the store cannot be used', () => {
    const { root } = start({ storage: new ThrowingStorage(), preferred: ['ru-RU'] });
    expect(currentLanguage()).toBe('ru-RU');
    expect(root.getAttribute('lang')).toBe('ru');
    expect(translate('theme.label')).toBe('Тема');
    expect(() => setLanguage('en')).not.toThrow();
    expect(translate('theme.label')).toBe('Theme');
  });

  it('lists the languages in switch order', () => {
    expect(supportedLanguages).toEqual([
      { code: 'en', label: 'English' },
      { code: 'ru', label: 'Русский' },
      { code: 'de', label: 'Deutsch' },
      { code: 'es', label: 'Español' },
      { code: 'fr', label: 'Français' },
      { code: 'pt-BR', label: 'Português (Brasil)' },
    ]);
  });
});

describe('changing the language', () => {
  it('switches every text, caches the code, sets the document language and tells listeners', () => {
    const { cache, root } = start({ preferred: ['ru-RU'] });
    const listener = vi.fn();
    const gone = vi.fn();
    const stop = subscribeLanguage(listener);
    subscribeLanguage(gone)();
    try {
      expect(translate('actions.start')).toBe('Старт');
      setLanguage('en');
      expect(translate('actions.start')).toBe('Start');
      expect(currentLanguage()).toBe('en');
      expect(cache()).toBe('en');
      expect(root.getAttribute('lang')).toBe('en');
      expect(listener).toHaveBeenCalledWith('en');
      expect(gone).not.toHaveBeenCalled();
    } finally {
      stop();
    }
  });

  it('ignores a code that is no language tag', () => {
    const { cache } = start({ preferred: ['ru'] });
    setLanguage('');
    setLanguage('не язык');
    expect(currentLanguage()).toBe('ru');
    expect(cache()).toBe('ru');
  });

  it('starts the next time with the language last set', () => {
    const storage = new MemoryStorage();
    initI18n({ store: new LocalStore(storage), preferredLanguages: ['en'], root: null });
    setLanguage('ru');
    initI18n({ store: new LocalStore(storage), preferredLanguages: ['en'], root: null });
    expect(currentLanguage()).toBe('ru');
  });

  it('renders a view again on every change', () => {
    start({ preferred: ['en'] });
    const host = document.createElement('div');
    function Label() {
      useLanguage();
      return h('span', null, translate('theme.label'));
    }
    act(() => render(h(Label, null), host));
    expect(host.textContent).toBe('Theme');
    act(() => setLanguage('ru'));
    expect(host.textContent).toBe('Тема');
    act(() => render(null, host));
  });
});

describe('languages loaded on demand', () => {
  it('sets a language once its table is loaded, in the order chosen, the last choice winning', async () => {
    const loads = new Map<string, () => void>();
    const loader = vi.fn(
      (language: string) =>
        new Promise<void>((resolve) => {
          loads.set(language, () => {
            addLanguage(language as 'es', { actions: { start: `${language}:start` } });
            resolve();
          });
        }),
    );
    start({ preferred: ['en'] });
    setLanguageLoader(loader);
    try {
      setLanguage('es-419');
      setLanguage('fr-CA');
      expect(currentLanguage()).toBe('en');
      expect(loader.mock.calls).toEqual([['es'], ['fr']]);

      loads.get('fr')!();
      await vi.waitFor(() => expect(currentLanguage()).toBe('fr-CA'));
      expect(translate('actions.start')).toBe('fr:start');
      loads.get('es')!();
      await Promise.resolve();
      expect(currentLanguage()).toBe('fr-CA');

      // Loaded now: switching back is immediate and asks for nothing.
      setLanguage('es');
      expect(translate('actions.start')).toBe('es:start');
      expect(loader).toHaveBeenCalledTimes(2);
    } finally {
      setLanguageLoader(null);
    }
  });

  it('switches to a language whose load failed, shown in English', async () => {
    start({ preferred: ['en'] });
    setLanguageLoader(() => Promise.reject(new Error('gone')));
    try {
      setLanguage('pt-PT');
      await vi.waitFor(() => expect(currentLanguage()).toBe('pt-BR'));
      expect(translate('actions.start')).toBe('Start');
    } finally {
      setLanguageLoader(null);
    }
  });

  it.each([
    ['de-AT', 'de'],
    ['es-419', 'es'],
    ['fr-CA', 'fr'],
    ['pt-PT', 'pt-BR'],
  ])('starting in %s reads the %s table and catalog names, loaded as a chunk', async (preferred, language) => {
    await loadLanguage(preferred);
    start({ preferred: [preferred], exercises: catalogTranslations() as ExerciseSections });
    const table = (await import(`../../store/locales/${language}.json`)).default;
    const texts = (await import(`../../catalog/data/texts.${language}.json`)).default;
    expect(resolvedLanguage()).toBe(language);
    expect(translate('actions.start')).toBe(table.actions.start);
    expect(translate('exercises.neck_rolls.name')).toBe(texts.neck_rolls.name);
  });
});
