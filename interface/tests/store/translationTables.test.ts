import { describe, expect, it } from 'vitest';
import { BODY_AREAS, EQUIPMENT_KEYS, EXERCISE_KINDS, JOINT_KEYS, MUSCLE_KEYS } from '../../catalog/model';
import { PRESET_IDS } from '../../catalog/presets';
import { supportedLanguages, type LanguageCode } from '../../store/languages';
import { FIGURES, SET_COLORS, THEME_CHOICES, TIMER_PHASES } from '../../store/records';
import { buildTables, registerTable, type TranslationTable } from '../../store/translationTables';

function leaves(table: TranslationTable, prefix = ''): Map<string, unknown> {
  const out = new Map<string, unknown>();
  for (const [key, value] of Object.entries(table)) {
    const path = prefix ? `${prefix}.${key}` : key;
    if (typeof value === 'object' && value !== null && !Array.isArray(value)) {
      for (const [leaf, text] of leaves(value, path)) out.set(leaf, text);
    } else out.set(path, value);
  }
  return out;
}

// Every table on disk, read directly: the application loads all but English on demand.
const files = import.meta.glob<TranslationTable>('../../store/locales/*.json', { eager: true, import: 'default' });
const tables = Object.fromEntries(
  Object.entries(files).map(([path, table]) => [path.replace(/^.*\/(.+)\.json$/, '$1'), leaves(table)]),
) as Record<LanguageCode, Map<string, unknown>>;
const en = tables.en;
const ru = tables.ru;
const codes = Object.keys(tables) as LanguageCode[];
const others = codes.filter((code) => code !== 'en');

const CLDR_CATEGORIES = ['zero', 'one', 'two', 'few', 'many', 'other'];
const categoriesOf = (language: string) => new Intl.PluralRules(language).resolvedOptions().pluralCategories as string[];

/** Plural families of a table: base key → the categories present. */
function families(table: Map<string, unknown>): Map<string, string[]> {
  const out = new Map<string, string[]>();
  for (const key of table.keys()) {
    const at = key.lastIndexOf('_');
    const category = key.slice(at + 1);
    if (at < 0 || !CLDR_CATEGORIES.includes(category)) continue;
    const base = key.slice(0, at);
    out.set(base, [...(out.get(base) ?? []), category]);
  }
  return out;
}

/** Texts that are rightly the same in English and another language: names, loanwords, units. */
const SHARED = ['Zentrel', 'GO', 'Kettlebell', 'min', '{{count}} s', '{{count}} min'];
const SAME_AS_ENGLISH: Readonly<Record<string, ReadonlySet<string>>> = {
  ru: new Set(SHARED),
  de: new Set([...SHARED, 'Start', 'Name', 'optional', 'Orange']),
  es: new Set([...SHARED, 'Coral']),
  fr: new Set([...SHARED, 'Description', 'Technique', 'Obliques', 'Biceps', 'Triceps', 'minutes', 'Orange', 'Violet', 'Graphite']),
  'pt-BR': new Set([...SHARED, 'Coral']),
};

/** The Russian test-delay families have no form for fractions: seconds are whole. */
const WITHOUT_OTHER = /^notify\.app\.testDelayed(_ios|_android)?$/;

const placeholders = (text: unknown) => [...String(text).matchAll(/\{\{(\w+)\}\}/g)].map((m) => m[1]).sort();

/** The English counterpart of a key: itself, or for a plural form its family's `_other`. */
function englishFor(key: string): unknown {
  if (en.has(key)) return en.get(key);
  const base = key.slice(0, key.lastIndexOf('_'));
  return en.get(`${base}_other`);
}

describe('the translation tables', () => {
  it.each(Object.entries(tables))('%s holds only non-empty texts', (_, table) => {
    for (const [key, text] of table) expect(typeof text === 'string' && text.trim() !== '', key).toBe(true);
  });

  it('has a table for every language and no other', () => {
    expect([...codes].sort()).toEqual(supportedLanguages.map((language) => language.code).sort());
  });

  it.each(others)('has a %s text for every English key', (code) => {
    const own = tables[code];
    const ownFamilies = families(own);
    const missing = [...en.keys()].filter((key) => {
      if (own.has(key)) return false;
      const base = key.slice(0, key.lastIndexOf('_'));
      return !(code === 'ru' && key.endsWith('_other') && WITHOUT_OTHER.test(base) && ownFamilies.has(base));
    });
    expect(missing).toEqual([]);
  });

  it.each(others)('has no %s key that English lacks, but for its own plural forms', (code) => {
    const enFamilies = families(en);
    const stray = [...tables[code].keys()].filter((key) => {
      if (en.has(key)) return false;
      const at = key.lastIndexOf('_');
      return !(at > 0 && enFamilies.has(key.slice(0, at)) && categoriesOf(code).includes(key.slice(at + 1)));
    });
    expect(stray).toEqual([]);
  });

  it.each(codes)('has every plural family of %s complete for its plural rules', (code) => {
    const expected = categoriesOf(code).sort();
    // A family is a family in English; another language may need more forms of it.
    for (const base of families(en).keys()) {
      const present = (families(tables[code]).get(base) ?? []).sort();
      const wanted = code === 'ru' && WITHOUT_OTHER.test(base) ? expected.filter((c) => c !== 'other') : expected;
      expect(present, `${code}: ${base}`).toEqual(wanted);
    }
  });

  it('knows the plural categories it relies on', () => {
    expect(categoriesOf('en').sort()).toEqual(['one', 'other']);
    expect(categoriesOf('ru').sort()).toEqual(['few', 'many', 'one', 'other']);
    expect(categoriesOf('de').sort()).toEqual(['one', 'other']);
    // Large round numbers ("1 million") take their own form in these.
    for (const code of ['es', 'fr', 'pt-BR']) expect(categoriesOf(code).sort(), code).toEqual(['many', 'one', 'other']);
  });

  it.each(others)('uses the same placeholders in %s as in English', (code) => {
    for (const [key, text] of tables[code]) expect(placeholders(text), key).toEqual(placeholders(englishFor(key)));
  });

  it.each(others)('keeps the product name as it is in %s', (code) => {
    for (const [key, text] of tables[code]) {
      expect(String(text).includes('Zentrel'), key).toBe(String(englishFor(key)).includes('Zentrel'));
    }
    expect(tables[code].get('app.title')).toBe('Zentrel');
  });

  it('keeps GO as it is in every language', () => {
    for (const code of codes) expect(tables[code].get('actions.go'), code).toBe('GO');
  });

  it.each(others)('leaves no English text in %s but the words that language uses too', (code) => {
    const same = [...tables[code]].filter(([key, text]) => text === englishFor(key) && !SAME_AS_ENGLISH[code].has(String(text)));
    expect(same.map(([key]) => key)).toEqual([]);
  });

  it('has the fixed Russian plural rows', () => {
    const rows = {
      'customSets.count_one': '{{count}} упражнение',
      'customSets.count_few': '{{count}} упражнения',
      'customSets.count_many': '{{count}} упражнений',
      'customSets.count_other': '{{count}} упражнения',
      'settings.signalTimes_one': '{{count}} раз',
      'settings.signalTimes_few': '{{count}} раза',
      'settings.signalTimes_many': '{{count}} раз',
      'settings.signalTimes_other': '{{count}} раза',
      'customSets.perBreakHint_one': '{{count}} за перерыв',
      'customSets.perBreakHint_few': '{{count}} за перерыв',
      'customSets.perBreakHint_many': '{{count}} за перерыв',
      'customSets.perBreakHint_other': '{{count}} за перерыв',
      'today.doneLabel_one': 'упражнение сегодня',
      'today.doneLabel_few': 'упражнения сегодня',
      'today.doneLabel_many': 'упражнений сегодня',
      'today.doneLabel_other': 'упражнения сегодня',
    };
    for (const [key, text] of Object.entries(rows)) expect(ru.get(key), key).toBe(text);
  });

  it('writes Russian with Russian typography and no untranslated words', () => {
    // Names of products, systems and keyboard keys that stay in Latin letters.
    const latin = new Set(['Zentrel', 'GO', 'macOS', 'Windows', 'App', 'Store', 'Ctrl', 'Q']);
    for (const [key, text] of ru) {
      const words = String(text).replace(/\{\{\w+\}\}/g, '').match(/[A-Za-z]+/g) ?? [];
      expect(words.filter((word) => !latin.has(word)), key).toEqual([]);
      expect(String(text), key).not.toMatch(/["“”„]| - /);
    }
  });

  it('has a text for every key built from a stored or enumerated value', () => {
    const valueKeys = [
      ...THEME_CHOICES.map((choice) => `theme.${choice}`),
      ...PRESET_IDS.map((id) => `groups.${id}`),
      ...SET_COLORS.map((color) => `setColors.${color}`),
      ...TIMER_PHASES.map((phase) => `phase.${phase}`),
      ...['idle', 'back'].map((phase) => `hint.${phase}`),
      ...['done', 'skipped'].map((status) => `marks.${status}`),
      ...['workMinutes', 'exerciseMinutes'].map((field) => `settings.${field}`),
      ...FIGURES.map((figure) => `settings.figures.${figure}`),
      ...MUSCLE_KEYS.map((key) => `muscleNames.${key}`),
      ...JOINT_KEYS.map((key) => `jointNames.${key}`),
      ...BODY_AREAS.map((key) => `catalog.areas.${key}`),
      ...EXERCISE_KINDS.map((key) => `catalog.kinds.${key}`),
      ...EQUIPMENT_KEYS.map((key) => `catalog.equipments.${key}`),
      ...['create', 'edit', 'copy'].flatMap((mode) => [
        `customSets.title_${mode}`,
        `customSets.subtitle_${mode}`,
        `exerciseEditor.title_${mode}`,
        `exerciseEditor.subtitle_${mode}`,
      ]),
    ];
    for (const code of codes) {
      expect(valueKeys.filter((key) => !tables[code].has(key)), code).toEqual([]);
    }
  });

  it('adds the generated exercises section to every loaded table without touching the table', () => {
    const german = { app: { title: 'Zentrel' } };
    registerTable('de', german);
    const built = buildTables({ ru: { neck_rolls: { name: 'Вращения шеей', description: 'Медленно' } } });
    expect(built.ru).toEqual({ exercises: { neck_rolls: { name: 'Вращения шеей', description: 'Медленно' } } });
    expect(built.de).toEqual(german);
    expect(built.de).not.toBe(german);
    expect(built.en?.exercises).toBeUndefined();
    expect(built.en?.app).toEqual({ ...(files['../../store/locales/en.json'].app as TranslationTable) });
    expect(Object.keys(built).sort()).toEqual(['de', 'en', 'ru']);
  });
});
