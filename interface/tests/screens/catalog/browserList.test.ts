import { describe, expect, it } from 'vitest';
import { CATALOG, type CatalogExercise } from '../../../catalog';
import {
  browserItems,
  emptyListKey,
  filterItems,
  filtersInEffect,
  NO_FILTERS,
  pickedExercise,
  shownItem,
  toggleChip,
  type BrowserFilters,
} from '../../../screens/catalog/browserList';
import type { UserExercise } from '../../../store/records';
import { loadLanguage } from '../../../languagePacks/load';
import { foldForSearch } from '../../../catalog/searchFold';

// Other languages' texts and every language's instructions come as chunks of their own; the
// items below are made from the records, so the chunks are in first.
await Promise.all(['ru', 'de', 'es', 'fr', 'pt-BR'].map(loadLanguage));

const T0 = '2024-03-01T09:00:00.000Z';

function own(id: string, name: string, extra: Partial<UserExercise> = {}): UserExercise {
  return {
    id,
    areas: ['legs'],
    kinds: ['strength'],
    equipment: ['none'],
    muscles: { view: 'front', type: 'strength', main: ['quads'] },
    text: { name, short: `${name} short`, setup: '', steps: [], breathing: '', mistakes: [] },
    createdAt: T0,
    updatedAt: T0,
    ...extra,
  };
}

const mine = [own('ux_b', 'Stair sprint'), own('ux_a', 'Neck glide', { areas: ['shoulders'], kinds: ['warmup'] })];
const english = browserItems(mine, CATALOG, 'en');
const filtered = (filters: Partial<BrowserFilters>) => filterItems(english, { ...NO_FILTERS, ...filters });
const ids = (filters: Partial<BrowserFilters>) => filtered(filters).map((item) => item.id);

function catalogIds(keep: (exercise: CatalogExercise) => boolean): string[] {
  return CATALOG.filter(keep).map((exercise) => exercise.id);
}

describe('browser items', () => {
  it('lists own exercises in store order, then the catalog in its order', () => {
    expect(english.map((item) => item.id)).toEqual(['ux_b', 'ux_a', ...CATALOG.map((exercise) => exercise.id)]);
    expect(english.slice(0, 3).map((item) => item.own)).toEqual([true, true, false]);
    expect(english[2].text).toBe(CATALOG[0].text.en);
  });

  it('gives built-ins the text of the interface language, its language part first', () => {
    const russian = browserItems([], CATALOG, 'ru-RU');
    expect(russian.find((item) => item.id === 'neck_rolls')?.text.name).toBe('Вращения головой');
  });
});

describe('browser filters', () => {
  it('keeps any area within the group and every group: legs or glutes, then also strength', () => {
    const legsOrGlutes = (exercise: { areas: readonly string[] }) =>
      exercise.areas.includes('legs') || exercise.areas.includes('glutes');
    expect(ids({ areas: ['legs', 'glutes'] })).toEqual(['ux_b', ...catalogIds(legsOrGlutes)]);
    expect(ids({ areas: ['legs', 'glutes'], kinds: ['strength'] })).toEqual([
      'ux_b',
      ...catalogIds((exercise) => legsOrGlutes(exercise) && exercise.kinds.includes('strength')),
    ]);
  });

  it('finds a query typed in capitals with spaces around it in names and aliases', () => {
    expect(ids({ query: '  NECK ' })).toEqual([
      'ux_a',
      'neck_rolls',
      'chin_tucks',
      'neck_isometrics',
      'upper_trap_stretch',
    ]);
    expect(ids({ query: 'forearm plank' })).toEqual(['plank']);
  });

  it.each([
    ['de', 'reissen', 'kb_snatch'],
    ['de', 'REIßEN', 'kb_snatch'],
    ['de', 'oberkorperdrehung', 'torso_twists'],
    ['de', 'neck rolls', 'neck_rolls'],
    ['fr', 'epaules', 'shoulder_rolls'],
    ['fr', 'RÉVOLUTION', null],
    ['es', 'munecas', 'wrist_circles'],
    ['es', 'leñador', 'band_woodchop'],
    ['pt-BR', 'rotacao de pescoco', 'neck_rolls'],
    ['pt-BR', 'Rotação', 'neck_rolls'],
    ['ru', 'ВРАЩЕНИЕ ШЕЕЙ', 'neck_rolls'],
    ['ru', 'neck rolls', 'neck_rolls'],
    ['de', 'вращения головой', null],
    ['en', 'kettlébell', 'kb_snatch'],
  ])('in %s finds %j in the names of that language and English, accents folded: %s', (language, query, id) => {
    const found = filterItems(browserItems([], CATALOG, language), { ...NO_FILTERS, query }).map((item) => item.id);
    if (id) expect(found).toContain(id);
    else expect(found).toEqual([]);
  });

  it.each([
    ['Reißen', 'reissen'],
    ['ÉPAULES', 'epaules'],
    ['Leñador', 'lenador'],
    ['Rotação', 'rotacao'],
    ['Œuf', 'oeuf'],
    ['Вращение ёлкой', 'вращение елкои'],
  ])('folds %j to %j', (text, folded) => {
    expect(foldForSearch(text)).toBe(folded);
  });

  it('keeps only own exercises with "My exercises" on, and combines it with the rest', () => {
    expect(ids({ mineOnly: true })).toEqual(['ux_b', 'ux_a']);
    expect(ids({ mineOnly: true, query: 'stair' })).toEqual(['ux_b']);
  });

  it.each([
    [{}, false],
    [{ query: '   ' }, false],
    [{ query: ' a' }, true],
    [{ mineOnly: true }, true],
    [{ equipment: ['band'] }, true],
  ] as const)('counts %j as a filter in effect: %s', (filters, inEffect) => {
    expect(filtersInEffect({ ...NO_FILTERS, ...filters })).toBe(inEffect);
  });

  it('switches chips on at the end and off where they stand', () => {
    expect(toggleChip(['legs', 'glutes'], 'core')).toEqual(['legs', 'glutes', 'core']);
    expect(toggleChip(['legs', 'glutes', 'core'], 'glutes')).toEqual(['legs', 'core']);
  });

  it('says there are no own exercises only when mine-only is on and there are none at all', () => {
    expect(emptyListKey({ ...NO_FILTERS, mineOnly: true }, 0)).toBe('catalog.noOwn');
    expect(emptyListKey({ ...NO_FILTERS, mineOnly: true, query: 'zzz' }, 2)).toBe('catalog.nothing');
    expect(emptyListKey({ ...NO_FILTERS, query: 'zzz' }, 0)).toBe('catalog.nothing');
  });
});

describe('selection and taking', () => {
  it('shows the selected item while it is kept, else the first kept item, else none', () => {
    const kept = filtered({ areas: ['core'] });
    const plank = kept.find((item) => item.id === 'plank');
    expect(shownItem(kept, 'plank')).toBe(plank);
    expect(shownItem(kept, 'neck_rolls')).toBe(kept[0]);
    expect(shownItem(kept, null)).toBe(kept[0]);
    expect(shownItem([], 'plank')).toBeUndefined();
  });

  it('hands over one link, the name, the short text and the muscles', () => {
    const plank = english.find((item) => item.id === 'plank');
    if (!plank) throw new Error('plank missing');
    expect(pickedExercise(plank)).toEqual({
      catalogId: 'plank',
      name: 'Plank',
      description: CATALOG.find((exercise) => exercise.id === 'plank')?.text.en.short,
      muscles: plank.muscles,
    });
    expect(pickedExercise(english[0])).toEqual({
      userExerciseId: 'ux_b',
      name: 'Stair sprint',
      description: 'Stair sprint short',
      muscles: mine[0].muscles,
    });
  });
});
