import { beforeAll, describe, expect, it } from 'vitest';
import type { BodyArea, CatalogExercise, ExerciseKind, ExerciseText } from '../../catalog/model';
import { CATALOG } from '../../catalog/records';
import {
  deriveMuscleSpec,
  exerciseNames,
  findExerciseById,
  findExerciseByName,
  musclesForLegacyIcon,
  muscleTypeOf,
  textFor,
} from '../../catalog/lookup';
import { catalogTranslations, exerciseTranslationsFor } from '../../catalog/translations';
import { PRESET_GROUPS } from '../../catalog/presets';
import englishTexts from '../../catalog/data/texts.en.json';
import russianTexts from '../../catalog/data/texts.ru.json';
import legacyIcons from '../../catalog/data/legacy-icons.json';
import { loadLanguage } from '../../languagePacks/load';

// Russian texts come as a chunk of their own; these tests read them.
beforeAll(() => loadLanguage('ru'));

function block(name: string, aliases?: string[]): ExerciseText {
  return { name, aliases, short: `${name} short`, setup: '', steps: [], breathing: '', mistakes: [] };
}

function exerciseWith(text: Record<string, ExerciseText>): CatalogExercise {
  return { id: 'fixture', areas: ['core'], kinds: ['warmup'], equipment: ['none'], muscles: { view: 'front' }, text };
}

describe('findExerciseById', () => {
  it.each([
    ['neck_rolls', 'neck_rolls'],
    ['db_goblet_squat', 'db_goblet_squat'],
    ['Neck_Rolls', undefined],
    ['NECK_ROLLS', undefined],
    [' neck_rolls', undefined],
    ['', undefined],
    ['constructor', undefined],
  ])('%j finds %s', (id, found) => {
    expect(findExerciseById(id)?.id).toBe(found);
  });
});

describe('findExerciseByName', () => {
  it.each([
    ['  NECK CIRCLES  ', 'neck_rolls'],
    ['\tneck circles\n', 'neck_rolls'],
    ['Neck rolls', 'neck_rolls'],
    ['Вращения головой', 'neck_rolls'],
    ['вращения головой', 'neck_rolls'],
    ['ВРАЩЕНИЯ ГОЛОВОЙ', 'neck_rolls'],
    ['db goblet squat', 'db_goblet_squat'],
    ['Neck circle', undefined],
    ['Neck', undefined],
    ['neck circles and more', undefined],
    ['neck_rolls', undefined],
    ['', undefined],
    ['    ', undefined],
  ])('%j finds %s', (query, found) => {
    expect(findExerciseByName(query)?.id).toBe(found);
  });
});

describe('exerciseNames', () => {
  it('lists the name and then the aliases in order, or the name alone', () => {
    expect(exerciseNames(block('Plank', ['Front plank', 'Forearm plank']))).toEqual(['Plank', 'Front plank', 'Forearm plank']);
    expect(exerciseNames(block('Plank'))).toEqual(['Plank']);
  });
});

describe('textFor', () => {
  const neckRolls = findExerciseById('neck_rolls')!;

  it.each([
    ['en', 'Neck rolls'],
    ['en-GB', 'Neck rolls'],
    ['ru', 'Вращения головой'],
    ['ru-RU', 'Вращения головой'],
    ['de', 'Neck rolls'],
    ['pt-BR', 'Neck rolls'],
    ['', 'Neck rolls'],
  ])('with %j picks %s', (language, name) => {
    expect(textFor(neckRolls, language).name).toBe(name);
  });

  it('prefers the whole tag over its primary subtag', () => {
    const exercise = exerciseWith({ en: block('English'), pt: block('Portuguese'), 'pt-BR': block('Brazilian') });
    expect(textFor(exercise, 'pt-BR').name).toBe('Brazilian');
    expect(textFor(exercise, 'pt-PT').name).toBe('Portuguese');
  });

  it('shows the English block where the language has none', () => {
    expect(textFor(exerciseWith({ en: block('English') }), 'ru').name).toBe('English');
  });
});

describe('musclesForLegacyIcon', () => {
  it('gives the muscles of the assigned exercise for every legacy emoji', () => {
    for (const [icon, id] of Object.entries(legacyIcons)) {
      expect(musclesForLegacyIcon(icon)).toBe(findExerciseById(id)!.muscles);
    }
  });

  it('knows exactly the exercises of the first three preset groups', () => {
    const members = new Set(PRESET_GROUPS.slice(0, 3).flatMap((group) => group.members));
    expect(new Set(Object.values(legacyIcons))).toEqual(members);
    expect(Object.keys(legacyIcons)).toHaveLength(22);
  });

  it.each([
    ['skate with the variation selector', '\u26F8\uFE0F', 'skaters'],
    ['mountain with the variation selector', '\u26F0\uFE0F', 'mountain_climbers'],
    ['skate without the variation selector', '\u26F8', undefined],
    ['mountain without the variation selector', '\u26F0', undefined],
    ['star with a stray variation selector', '\u2B50\uFE0F', undefined],
    ['a person with a skin tone', '\u{1F646}\u{1F3FD}', undefined],
    ['an object property name', 'toString', undefined],
    ['empty text', '', undefined],
  ])('%s finds %s', (_case, icon, id) => {
    expect(musclesForLegacyIcon(icon)).toBe(id === undefined ? undefined : findExerciseById(id)!.muscles);
  });
});

describe('deriveMuscleSpec', () => {
  it.each<[string, BodyArea[], ExerciseKind[], object]>([
    ['glutes', ['glutes'], ['gymnastics'], { view: 'back', type: 'strength', main: ['glutes', 'abductors'] }],
    ['legs, a tie', ['legs'], ['strength'], { view: 'front', type: 'strength', main: ['quads', 'adductors'] }],
    ['chest then back', ['chest', 'back'], ['strength'], { view: 'back', type: 'strength', main: ['lats', 'lowerBack', 'traps'] }],
    [
      'shoulders then arms',
      ['shoulders', 'arms'],
      ['strength'],
      { view: 'front', type: 'strength', main: ['delts', 'neck', 'biceps', 'forearms'] },
    ],
    [
      'repeats kept at their first place',
      ['legs', 'fullbody'],
      ['gymnastics'],
      { view: 'front', type: 'strength', main: ['quads', 'adductors', 'delts', 'abs', 'chest'] },
    ],
    ['shoulders then back', ['shoulders', 'back'], ['warmup'], { view: 'back', type: 'strength', main: ['delts', 'traps', 'lats', 'lowerBack'] }],
    ['a stretch of a front-only area', ['chest'], ['stretch'], { view: 'front', type: 'stretch', main: ['chest'] }],
  ])('%s', (_case, areas, kinds, spec) => {
    expect(deriveMuscleSpec(areas, kinds)).toStrictEqual(spec);
  });

  it.each<[ExerciseKind[], string]>([
    [['stretch'], 'stretch'],
    [['stretch', 'warmup'], 'stretch'],
    [['stretch', 'strength'], 'strength'],
    [['gymnastics', 'stretch'], 'strength'],
    [['warmup'], 'strength'],
    [[], 'strength'],
  ])('kinds %j give %s', (kinds, type) => {
    expect(deriveMuscleSpec(['core'], kinds).type).toBe(type);
  });

  it('gives the plain figure for no areas, whatever the kinds', () => {
    expect(deriveMuscleSpec([], ['stretch'])).toStrictEqual({ view: 'front' });
    expect(deriveMuscleSpec([], ['strength', 'warmup'])).toStrictEqual({ view: 'front' });
  });

  it('hands out a spec the editor may change without touching the shared default', () => {
    const spec = deriveMuscleSpec([], []);
    spec.main = ['abs'];
    expect(deriveMuscleSpec([], [])).toStrictEqual({ view: 'front' });
  });
});

describe('muscleTypeOf', () => {
  it('reads a catalog spec without type as strength, and a written type as it stands', () => {
    expect(muscleTypeOf(findExerciseById('squats')!.muscles)).toBe('strength');
    expect(muscleTypeOf(findExerciseById('squats')!.muscles)).toBe(muscleTypeOf(deriveMuscleSpec(['legs'], ['gymnastics'])));
    expect(muscleTypeOf(findExerciseById('neck_rolls')!.muscles)).toBe('mobility');
  });
});

describe('catalog translations', () => {
  const texts: Record<string, Record<string, Partial<ExerciseText>>> = { en: englishTexts, ru: russianTexts };

  it('covers every catalog exercise in catalog order in both languages', () => {
    const sections = catalogTranslations();
    expect(Object.keys(sections.en)).toEqual(CATALOG.map((e) => e.id));
    expect(Object.keys(sections.ru)).toEqual(CATALOG.map((e) => e.id));
  });

  it('takes the name and short text of the language, falling back to English where a block is missing', () => {
    const sections = catalogTranslations();
    for (const language of ['en', 'ru'] as const) {
      for (const { id } of CATALOG) {
        const source = texts[language][id] ?? texts.en[id];
        if (!source) continue;
        expect(sections[language][id]).toEqual({ name: source.name, description: source.short });
      }
    }
    expect(sections.ru.neck_rolls).toEqual({
      name: 'Вращения головой',
      description: 'Медленно вращайте головой по кругу, по 5 раз в каждую сторону.',
    });
    expect(sections.en.db_goblet_squat.name).toBe('Goblet squat');
  });

  it('gives a language without texts the English section', () => {
    expect(exerciseTranslationsFor('de')).toEqual(catalogTranslations().en);
  });
});
