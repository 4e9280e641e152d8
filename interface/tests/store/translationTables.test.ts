import { describe, expect, it } from 'vitest';
import { BODY_AREAS, EQUIPMENT_KEYS, EXERCISE_KINDS, JOINT_KEYS, MUSCLE_KEYS } from '../../catalog/model';
import { PRESET_IDS } from '../../catalog/presets';
import { supportedLanguages, type LanguageCode } from '../../store/languages';
import { FIGURES, SET_COLORS, THEME_CHOICES, TIMER_PHASES } from '../../store/records';
import { baseTables, buildTables, type TranslationTable } from '../../store/translationTables';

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

const en = leaves(baseTables.en);
const ru = leaves(baseTables.ru);
const tables: Record<LanguageCode, Map<string, unknown>> = { en, ru };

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

  it('has a Russian text for every English key', () => {
    const ruFamilies = families(ru);
    const missing = [...en.keys()].filter((key) => {
      if (ru.has(key)) return false;
      const base = key.slice(0, key.lastIndexOf('_'));
      return !(key.endsWith('_other') && WITHOUT_OTHER.test(base) && ruFamilies.has(base));
    });
    expect(missing).toEqual([]);
  });

  it('has no Russian key that English lacks, but for the Russian plural forms', () => {
    const enFamilies = families(en);
    const stray = [...ru.keys()].filter((key) => {
      if (en.has(key)) return false;
      const at = key.lastIndexOf('_');
      return !(at > 0 && enFamilies.has(key.slice(0, at)) && categoriesOf('ru').includes(key.slice(at + 1)));
    });
    expect(stray).toEqual([]);
  });

  it.each(supportedLanguages.map((language) => language.code))(
    'has every plural family of %s complete for its plural rules',
    (code) => {
      const expected = categoriesOf(code).sort();
      for (const [base, present] of families(tables[code])) {
        const wanted = code === 'ru' && WITHOUT_OTHER.test(base) ? expected.filter((c) => c !== 'other') : expected;
        expect(present.sort(), base).toEqual(wanted);
      }
    },
  );

  it('knows the plural categories it relies on', () => {
    expect(categoriesOf('en').sort()).toEqual(['one', 'other']);
    expect(categoriesOf('ru').sort()).toEqual(['few', 'many', 'one', 'other']);
  });

  it('uses the same placeholders in Russian as in English', () => {
    for (const [key, text] of ru) expect(placeholders(text), key).toEqual(placeholders(englishFor(key)));
  });

  it('keeps the product name and GO as they are', () => {
    for (const [key, text] of ru) {
      expect(String(text).includes('Zentrel'), key).toBe(String(englishFor(key)).includes('Zentrel'));
    }
    for (const code of ['en', 'ru'] as const) {
      expect(tables[code].get('app.title')).toBe('Zentrel');
      expect(tables[code].get('actions.go')).toBe('GO');
    }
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
    // Names of products and systems that stay in Latin letters.
    const latin = new Set(['Zentrel', 'GO', 'macOS', 'Windows', 'App', 'Store']);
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
    for (const code of ['en', 'ru'] as const) {
      expect(valueKeys.filter((key) => !tables[code].has(key)), code).toEqual([]);
    }
  });

  it('adds the generated exercises section without touching the hand-written tables', () => {
    const built = buildTables({ ru: { neck_rolls: { name: 'Вращения шеей', description: 'Медленно' } } });
    expect(built.ru.exercises).toEqual({ neck_rolls: { name: 'Вращения шеей', description: 'Медленно' } });
    expect(built.en.exercises).toBeUndefined();
    expect(baseTables.ru.exercises).toBeUndefined();
    expect(built.ru.app).toEqual(baseTables.ru.app);
  });
});
