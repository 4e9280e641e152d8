import i18next from 'i18next';
import { beforeAll, describe, expect, it } from 'vitest';
import { CATALOG } from '../../catalog/records';
import { findExerciseById } from '../../catalog/lookup';
import { catalogTranslations } from '../../catalog/translations';
import { loadLanguage } from '../../languagePacks/load';
import { initI18n, setLanguage } from '../../store/i18n';
import { perBreakOf } from '../../store/records';
import { buildTables } from '../../store/translationTables';
import {
  PRESET_GROUPS,
  PRESET_IDS,
  copyPreset,
  isPresetId,
  presetEntries,
  presetGroup,
  resolveActiveGroup,
  type Translate,
} from '../../catalog/presets';

// A translation instance over the interface's own tables, generated exercises included.
function translatorFor(language: 'en' | 'ru'): Translate {
  const tables = buildTables(catalogTranslations());
  const instance = i18next.createInstance();
  void instance.init({
    lng: language,
    fallbackLng: 'en',
    initAsync: false,
    interpolation: { escapeValue: false },
    resources: Object.fromEntries(Object.entries(tables).map(([code, table]) => [code, { translation: table }])),
  });
  return (key, options) => instance.t(key, options);
}

beforeAll(() => loadLanguage('ru'));

const neckDay = presetGroup('neck_day')!;
const warmup = presetGroup('warmup')!;

describe('preset groups', () => {
  it('lists the six groups in chooser order with their per-break counts, colours and sizes', () => {
    expect(PRESET_GROUPS.map((g) => [g.id, g.perBreak, g.color, g.members.length])).toEqual([
      ['warmup', 1, 'green', 8],
      ['weightloss', 1, 'pink', 8],
      ['strength', 1, 'orange', 8],
      ['back_day', 3, 'teal', 24],
      ['back_strength_day', 3, 'coral', 24],
      ['neck_day', 3, 'sky', 18],
    ]);
    expect(PRESET_IDS).toEqual(PRESET_GROUPS.map((g) => g.id));
  });

  it('names only catalog exercises, each at most once per group, and always more than one break holds', () => {
    for (const group of PRESET_GROUPS) {
      expect(group.members.filter((id) => !findExerciseById(id)), group.id).toEqual([]);
      expect(new Set(group.members).size, group.id).toBe(group.members.length);
      expect(group.perBreak, group.id).toBeLessThan(group.members.length);
    }
  });

  it('starts with the first three groups as the first 22 catalog records', () => {
    const firstThree = new Set(PRESET_GROUPS.slice(0, 3).flatMap((g) => g.members));
    expect(firstThree).toEqual(new Set(CATALOG.slice(0, 22).map((e) => e.id)));
  });

  it('puts every desk exercise at the end of the catalog into at least one all-day group', () => {
    const allDay = new Set(PRESET_GROUPS.slice(3).flatMap((g) => g.members));
    expect(CATALOG.slice(114).filter((e) => !allDay.has(e.id)).map((e) => e.id)).toEqual([]);
  });

  it.each([
    ['warmup', 'Light warm-up', 'Лёгкая разминка'],
    ['weightloss', 'Weight loss', 'Похудение'],
    ['strength', 'Strength', 'Силовые'],
    ['back_day', 'Back, all day', 'Спина на день'],
    ['back_strength_day', 'Back with strength, all day', 'Спина с силой на день'],
    ['neck_day', 'Neck and shoulders, all day', 'Шея и плечи на день'],
  ])('labels %s with its fixed texts', (id, english, russian) => {
    expect(translatorFor('en')(`groups.${id}`)).toBe(english);
    expect(translatorFor('ru')(`groups.${id}`)).toBe(russian);
  });

  it('keeps its table read-only', () => {
    expect(() => (neckDay.members as string[]).push('plank')).toThrow();
    expect(neckDay.members).toHaveLength(18);
  });
});

describe('isPresetId', () => {
  it.each<[string, boolean]>([
    ...PRESET_IDS.map((id): [string, boolean] => [id, true]),
    ['set_0d6c2b9e-8a51-4d55-9c39-0b7a7f1f6a10', false],
    ['Warmup', false],
    ['neck_rolls', false],
    ['', false],
  ])('%j is %s', (id, preset) => {
    expect(isPresetId(id)).toBe(preset);
  });
});

describe('presetEntries', () => {
  it('shows the warm-up exercises as set entries named in the current language', () => {
    const english = presetEntries(warmup, translatorFor('en'));
    expect(english.map((e) => e.id)).toEqual(warmup.members);
    expect(english[0]).toEqual({
      id: 'neck_rolls',
      catalogId: 'neck_rolls',
      name: 'Neck rolls',
      description: 'Slowly roll your head in a circle, 5 times each direction.',
      muscles: findExerciseById('neck_rolls')!.muscles,
    });
    const russian = presetEntries(warmup, translatorFor('ru'));
    expect(russian[0].name).toBe('Вращения головой');
    expect(russian.map((e) => e.catalogId)).toEqual(warmup.members);
  });
});

describe('copyPreset', () => {
  it('copies neck_day in English into a new set with fresh entry ids', () => {
    let counter = 0;
    const copy = copyPreset(neckDay, { translate: translatorFor('en'), newEntryId: () => `ex_${++counter}` });
    const entries = presetEntries(neckDay, translatorFor('en'));

    expect(copy.name).toBe('Neck and shoulders, all day (copy)');
    expect(copy.description).toBe('');
    expect(copy.color).toBe('sky');
    expect(copy.perBreak).toBe(3);
    expect(copy.exercises).toHaveLength(18);
    expect(copy.exercises.map((e) => e.id)).toEqual(entries.map((_, i) => `ex_${i + 1}`));
    expect(copy.exercises.map(({ id: _id, ...kept }) => kept)).toEqual(entries.map(({ id: _id, ...kept }) => kept));
  });

  it('names the copy in the interface language', () => {
    const copy = copyPreset(warmup, { translate: translatorFor('ru'), newEntryId: () => 'ex_1' });
    expect(copy.name).toBe('Лёгкая разминка (копия)');
    expect(copy.exercises[0].name).toBe('Вращения головой');
  });
});

describe('presets with the interface translation', () => {
  it('copies with the interface tables and makeId by default, and renames entries when the language changes', () => {
    localStorage.clear();
    initI18n({ exercises: catalogTranslations(), preferredLanguages: ['en'], root: null });

    const copy = copyPreset(neckDay);
    expect(copy.name).toBe('Neck and shoulders, all day (copy)');
    const ids = copy.exercises.map((e) => e.id);
    expect(ids.every((id) => /^ex_[0-9a-f-]{36}$/.test(id))).toBe(true);
    expect(new Set(ids).size).toBe(18);
    expect(presetEntries(warmup)[0].name).toBe('Neck rolls');

    setLanguage('ru');
    expect(presetEntries(warmup)[0].name).toBe('Вращения головой');
    expect(copy.exercises[5]).toMatchObject({ catalogId: 'neck_rolls', name: 'Neck rolls' });
  });
});

describe('resolveActiveGroup', () => {
  const sets = [
    { id: 'set_a', perBreak: 2, name: 'Mine' },
    { id: 'set_old', name: 'Saved before per-break counts' },
  ];

  it.each([
    ['the default', 'warmup', 'preset', 'warmup', 1],
    ['an all-day preset', 'back_day', 'preset', 'back_day', 3],
    ['a stored custom set', 'set_a', 'custom', 'set_a', 2],
    ['a custom set without a per-break count', 'set_old', 'custom', 'set_old', 1],
    ['a custom set that was deleted', 'set_gone', 'preset', 'warmup', 1],
    ['an empty value', '', 'preset', 'warmup', 1],
  ])('%s', (_case, groupId, kind, id, perBreak) => {
    const active = resolveActiveGroup(groupId, sets);
    expect(active.kind).toBe(kind);
    expect(active.kind === 'preset' ? active.group.id : active.set.id).toBe(id);
    expect(active.perBreak).toBe(perBreak);
  });
  it.each([
    ['3', 1],
    [0, 1],
    [5, 1],
    [2.5, 1],
    [null, 1],
    [4, 4],
  ])('reads a stored per-break count of %j as %i, in the break as in the chooser', (stored, count) => {
    const set = { id: 'set_x', perBreak: stored as number };
    expect(resolveActiveGroup('set_x', [set]).perBreak).toBe(count);
    expect(perBreakOf(set)).toBe(count);
  });
});
