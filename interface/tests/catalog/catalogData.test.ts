import { describe, expect, it } from 'vitest';
import {
  BODY_AREAS,
  EQUIPMENT_KEYS,
  EXERCISE_KINDS,
  JOINT_KEYS,
  MUSCLE_KEYS,
  type CatalogExercise,
  type ExerciseText,
  type MuscleKey,
} from '../../catalog/model';
import { CATALOG, attachCatalogInstructions, attachCatalogTexts } from '../../catalog/records';
import { exerciseNames } from '../../catalog/lookup';
import { supportedLanguages } from '../../store/languages';
import { loadLanguage } from '../../languagePacks/load';
import expectedTable from './fixtures/expected-catalog.txt?raw';

// The agreed catalog, one row per exercise, kept apart from the data so an edit of either shows.
interface ExpectedRow {
  id: string;
  englishName: string;
  classification: Omit<CatalogExercise, 'text'>;
}

function readExpectedTable(): ExpectedRow[] {
  const list = (cell: string) => (cell === '-' ? undefined : cell.split(', '));
  return expectedTable
    .split('\n')
    .filter((line) => line !== '' && !line.startsWith('#'))
    .map((line) => {
      const [id, englishName, areas, kinds, equipment, view, type, main, extra, joints] = line.split(' | ');
      const muscles = JSON.parse(
        JSON.stringify({ view, type: type === '-' ? undefined : type, main: list(main), extra: list(extra), joints: list(joints) }),
      ) as CatalogExercise['muscles'];
      return {
        id,
        englishName,
        classification: { id, areas: list(areas), kinds: list(kinds), equipment: list(equipment), muscles },
      } as ExpectedRow;
    });
}

const expected = readExpectedTable();
const withKey = (pick: (exercise: CatalogExercise) => readonly string[], key: string) =>
  CATALOG.filter((exercise) => pick(exercise).includes(key)).length;

// Views of the figure that have a region for each muscle.
const FRONT_ONLY: MuscleKey[] = ['chest', 'serratus', 'abs', 'obliques', 'hips', 'adductors', 'biceps', 'quads', 'shins'];
const BACK_ONLY: MuscleKey[] = ['traps', 'lats', 'lowerBack', 'abductors', 'glutes', 'triceps', 'hamstrings', 'calves', 'achilles'];

describe('catalog classification', () => {
  it('holds 135 distinct ids in the agreed order', () => {
    expect(expected).toHaveLength(135);
    expect(CATALOG.map((exercise) => exercise.id)).toEqual(expected.map((row) => row.id));
    expect(new Set(CATALOG.map((exercise) => exercise.id)).size).toBe(135);
  });

  it('matches the agreed areas, kinds, equipment and muscles of every record exactly', () => {
    // toStrictEqual also catches keys written as undefined or lists that should be absent.
    const actual = CATALOG.map(({ text: _text, ...classification }) => classification);
    expect(actual).toStrictEqual(expected.map((row) => row.classification));
  });

  it('uses only keys of the enumerations, without repeats in a list', () => {
    const problems: string[] = [];
    const check = (id: string, field: string, values: readonly string[] | undefined, allowed: readonly string[]) => {
      for (const value of values ?? []) if (!allowed.includes(value)) problems.push(`${id}.${field}: ${value}`);
      if (values && new Set(values).size !== values.length) problems.push(`${id}.${field} repeats a key`);
    };
    for (const { id, areas, kinds, equipment, muscles } of CATALOG) {
      check(id, 'areas', areas, BODY_AREAS);
      check(id, 'kinds', kinds, EXERCISE_KINDS);
      check(id, 'equipment', equipment, EQUIPMENT_KEYS);
      check(id, 'main', muscles.main, MUSCLE_KEYS);
      check(id, 'extra', muscles.extra, MUSCLE_KEYS);
      check(id, 'joints', muscles.joints, JOINT_KEYS);
      if (!['front', 'back'].includes(muscles.view)) problems.push(`${id}.view: ${muscles.view}`);
      if (muscles.type !== undefined && !['stretch', 'mobility'].includes(muscles.type)) {
        problems.push(`${id}.type: ${muscles.type}`);
      }
    }
    expect(problems).toEqual([]);
  });

  it.each([
    ...[
      ['legs', 35], ['glutes', 22], ['arms', 13], ['shoulders', 30],
      ['chest', 9], ['back', 32], ['core', 30], ['fullbody', 13],
    ].map(([key, count]) => ['area', key, count, (e: CatalogExercise) => e.areas] as const),
    ...[['warmup', 20], ['stretch', 13], ['gymnastics', 59], ['strength', 53]].map(
      ([key, count]) => ['kind', key, count, (e: CatalogExercise) => e.kinds] as const,
    ),
    ...[
      ['none', 65], ['band', 16], ['dumbbells', 22], ['kettlebell', 15],
      ['pullup_bar', 4], ['wall_bars', 2], ['dip_bars', 2], ['furniture', 11],
    ].map(([key, count]) => ['equipment', key, count, (e: CatalogExercise) => e.equipment] as const),
    ...[['spine', 7], ['hips', 3], ['shoulders', 2], ['neck', 1], ['wrists', 1], ['elbows', 0], ['knees', 0], ['ankles', 0]].map(
      ([key, count]) => ['joint', key, count, (e: CatalogExercise) => e.muscles.joints ?? []] as const,
    ),
  ])('%s %s is carried by %i exercises', (_group, key, count, pick) => {
    expect(withKey(pick, key as string)).toBe(count);
  });

  it('has 112 strength specs, 12 stretch and 11 mobility, 69 front views and 66 back', () => {
    const count = (test: (exercise: CatalogExercise) => boolean) => CATALOG.filter(test).length;
    expect(count((e) => e.muscles.type === undefined)).toBe(112);
    expect(count((e) => e.muscles.type === 'stretch')).toBe(12);
    expect(count((e) => e.muscles.type === 'mobility')).toBe(11);
    expect(count((e) => e.muscles.view === 'front')).toBe(69);
    expect(count((e) => e.muscles.view === 'back')).toBe(66);
  });

  it('names only muscles that the chosen view of the figure draws', () => {
    const undrawn = CATALOG.flatMap(({ id, muscles }) =>
      [...(muscles.main ?? []), ...(muscles.extra ?? [])]
        .filter((key) => (muscles.view === 'front' ? BACK_ONLY : FRONT_ONLY).includes(key))
        .map((key) => `${id}: ${key} on ${muscles.view}`),
    );
    expect(undrawn).toEqual([]);
  });

  it('gives each spec type the lists it needs', () => {
    const problems = CATALOG.flatMap(({ id, muscles: { type, main, extra, joints } }) => {
      const has = (list: readonly string[] | undefined) => list !== undefined && list.length > 0;
      if (type === 'mobility') return has(extra) && has(joints) && main === undefined ? [] : [`${id}: mobility`];
      if (type === 'stretch') return has(main) && has(extra) ? [] : [`${id}: stretch`];
      return has(main) ? [] : [`${id}: strength without main`];
    });
    expect(problems).toEqual([]);
  });

  it('ties the db_, kb_ and band_ prefixes to their equipment and to nothing else', () => {
    const prefixes = [['db_', 'dumbbells'], ['kb_', 'kettlebell'], ['band_', 'band']] as const;
    const problems = CATALOG.flatMap(({ id, equipment }) =>
      prefixes
        .filter(([prefix, key]) => id.startsWith(prefix) !== equipment.includes(key))
        .map(([prefix, key]) => `${id}: ${prefix} / ${key}`),
    );
    expect(problems).toEqual([]);
  });

  it('keeps none alone and gives two equipment keys only to the dumbbell moves done on furniture', () => {
    expect(CATALOG.filter((e) => e.equipment.includes('none') && e.equipment.length > 1)).toEqual([]);
    expect(CATALOG.filter((e) => e.equipment.length > 1).map((e) => [e.id, e.equipment])).toEqual([
      ['db_step_up', ['dumbbells', 'furniture']],
      ['db_one_arm_row', ['dumbbells', 'furniture']],
    ]);
  });

  it.each([
    ['areas', 1, 3, (e: CatalogExercise) => e.areas],
    ['kinds', 1, 2, (e: CatalogExercise) => e.kinds],
    ['equipment', 1, 2, (e: CatalogExercise) => e.equipment],
  ])('gives every record %s within %i to %i keys', (_field, min, max, pick) => {
    expect(CATALOG.filter((e) => pick(e).length < min || pick(e).length > max).map((e) => e.id)).toEqual([]);
  });
});

// Character counts of the built-in texts; they also keep every text openable in the exercise editor.
const LIMITS = {
  name: [4, 45],
  short: [34, 117],
  setup: [67, 296],
  step: [12, 188],
  breathing: [33, 120],
  mistake: [9, 133],
} as const;

function blockProblems(id: string, block: Partial<ExerciseText> | undefined): string[] {
  if (!block) return [`${id}: no text`];
  const problems: string[] = [];
  const within = (field: string, value: unknown, [min, max]: readonly [number, number]) => {
    if (typeof value !== 'string' || value.trim() !== value || value.length < min || value.length > max) {
      problems.push(`${id}.${field}: ${JSON.stringify(value)} is not ${min}–${max} characters without outer spaces`);
    }
  };
  const listOf = (field: string, value: unknown, min: number, max: number) => {
    if (!Array.isArray(value) || value.length < min || value.length > max) {
      problems.push(`${id}.${field}: needs ${min} to ${max} entries`);
      return [];
    }
    return value as unknown[];
  };
  within('name', block.name, LIMITS.name);
  listOf('aliases', block.aliases, 1, 6).forEach((alias, i) => within(`aliases[${i}]`, alias, [1, Infinity]));
  within('short', block.short, LIMITS.short);
  within('setup', block.setup, LIMITS.setup);
  listOf('steps', block.steps, 4, 5).forEach((step, i) => within(`steps[${i}]`, step, LIMITS.step));
  within('breathing', block.breathing, LIMITS.breathing);
  listOf('mistakes', block.mistakes, 3, 4).forEach((mistake, i) => within(`mistakes[${i}]`, mistake, LIMITS.mistake));
  const known = ['name', 'aliases', 'short', 'setup', 'steps', 'breathing', 'mistakes'];
  for (const field of Object.keys(block)) if (!known.includes(field)) problems.push(`${id}: unknown field ${field}`);
  return problems;
}

// Every texts file on disk, read directly: the application loads all but English on demand.
const textFiles = Object.entries(
  import.meta.glob<Record<string, Partial<ExerciseText>>>('../../catalog/data/texts.*.json', { eager: true, import: 'default' }),
).map(([path, texts]) => [path.replace(/^.*texts\.(.+)\.json$/, '$1'), texts] as const);
const englishTexts = textFiles.find(([language]) => language === 'en')![1];
const otherTexts = textFiles.filter(([language]) => language !== 'en');

/** Exercise names each language's fitness vocabulary takes from English; no sentence is ever the same. */
const ENGLISH_NAMES_IN_USE: Readonly<Record<string, ReadonlySet<string>>> = {
  ru: new Set(),
  de: new Set(['Burpees', 'Superman', 'Crunches', 'Inchworm']),
  es: new Set(['Burpees', 'Superman', 'Bird dog', 'Dead bug']),
  fr: new Set([
    'Jumping jacks',
    'Squats',
    'Mountain climbers',
    'Burpees',
    'Donkey kicks',
    'Fire hydrants',
    'Superman',
    'Bird dog',
    'Dead bug',
    'Thruster',
    'Turkish get-up',
    'Pallof press',
  ]),
  'pt-BR': new Set(['Dead bug', 'Thruster', 'Pallof press']),
};

describe('catalog texts', () => {
  it('has a texts file for every language and no other', () => {
    expect(textFiles.map(([language]) => language).sort()).toEqual(supportedLanguages.map((l) => l.code).sort());
  });

  it('has text blocks only for catalog ids', () => {
    const ids = new Set(CATALOG.map((exercise) => exercise.id));
    const strays = textFiles.flatMap(([language, texts]) =>
      Object.keys(texts).filter((id) => !ids.has(id)).map((id) => `${language}: ${id}`),
    );
    expect(strays).toEqual([]);
  });

  it('keeps every name and alias unique across exercises, ignoring case, over all languages', () => {
    const owner = new Map<string, string>();
    const clashes: string[] = [];
    for (const [language, texts] of textFiles) {
      for (const [id, block] of Object.entries(texts)) {
        for (const name of exerciseNames({ name: block.name ?? '', aliases: block.aliases })) {
          const key = name.toLowerCase();
          const previous = owner.get(key);
          if (previous !== undefined && previous !== id) clashes.push(`${language} "${name}": ${previous} and ${id}`);
          owner.set(key, previous ?? id);
        }
      }
    }
    expect(clashes).toEqual([]);
  });

  it('gives every record a complete English block within the lengths', () => {
    const problems = CATALOG.flatMap((exercise) => blockProblems(exercise.id, englishTexts[exercise.id]));
    expect(problems).toEqual([]);
  });

  it('names every record in English as agreed', () => {
    const wrong = expected
      .filter((row, i) => CATALOG[i]?.text.en?.name !== row.englishName)
      .map((row) => `${row.id}: ${row.englishName}`);
    expect(wrong).toEqual([]);
  });

  it.each(otherTexts)('gives every record a complete %s block within the lengths', (_, texts) => {
    const problems = CATALOG.flatMap((exercise) => blockProblems(exercise.id, texts[exercise.id]));
    expect(problems).toEqual([]);
  });

  it.each(otherTexts)('leaves no English sentence or name in the %s blocks', (language, texts) => {
    const same = Object.entries(texts).flatMap(([id, block]) => {
      const english = englishTexts[id] ?? {};
      const pairs: [string, unknown, unknown][] = [
        ['name', block.name, english.name],
        ['short', block.short, english.short],
        ['setup', block.setup, english.setup],
        ['breathing', block.breathing, english.breathing],
        ...(block.steps ?? []).map((step, i): [string, unknown, unknown] => [`steps[${i}]`, step, english.steps?.[i]]),
        ...(block.mistakes ?? []).map((m, i): [string, unknown, unknown] => [`mistakes[${i}]`, m, english.mistakes?.[i]]),
      ];
      return pairs
        .filter(([field, own, theirs]) => own === theirs && !(field === 'name' && ENGLISH_NAMES_IN_USE[language]?.has(String(own))))
        .map(([field]) => `${id}.${field}`);
    });
    expect(same).toEqual([]);
  });

  it("carries English summaries from the start, and a language's whole blocks with English's once it is loaded", async () => {
    const neckRolls = CATALOG.find((exercise) => exercise.id === 'neck_rolls')!;
    const { name, aliases, short } = englishTexts.neck_rolls;
    expect(neckRolls.text.en).toEqual({ name, aliases, short, setup: '', steps: [], breathing: '', mistakes: [] });
    expect(neckRolls.text.ru).toBeUndefined();
    await loadLanguage('ru');
    const complete = (language: string) =>
      CATALOG.filter((exercise) => blockProblems(exercise.id, exercise.text[language]).length > 0).map((exercise) => exercise.id);
    expect(complete('en')).toEqual([]);
    expect(complete('ru')).toEqual([]);
    expect(neckRolls.text.en).toEqual(englishTexts.neck_rolls);
    expect([neckRolls.text.en, neckRolls.text.ru, neckRolls.text.ru.steps].every(Object.isFrozen)).toBe(true);
  });

  it('joins the two parts of a block in whichever order they arrive', () => {
    const [first, second] = CATALOG;
    const summary = { name: 'Eins', short: 'Kurz' };
    const instructions = { setup: 'Stehen', steps: ['Los'], breathing: 'Ruhig', mistakes: ['Hast'] };
    attachCatalogInstructions('x-later', { [first.id]: instructions });
    attachCatalogTexts('x-later', { [first.id]: summary, 'no-such-id': summary });
    attachCatalogTexts('x-first', { [second.id]: summary });
    attachCatalogInstructions('x-first', { [second.id]: instructions });
    expect(first.text['x-later']).toEqual({ ...summary, ...instructions });
    expect(second.text['x-first']).toEqual({ ...summary, ...instructions });
    expect(CATALOG.some((exercise) => exercise.text['x-later'] && exercise !== first)).toBe(false);
  });
});
