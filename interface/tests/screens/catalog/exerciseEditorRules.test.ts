import { describe, expect, it } from 'vitest';
import { findExerciseById, type CatalogExercise } from '../../../catalog';
import {
  canSaveExercise,
  editorModeOf,
  initialExerciseForm,
  isFormChanged,
  liveMuscleSpec,
  savedUserExercise,
  textLines,
  type ExerciseEditorSource,
  type ExerciseForm,
  type SaveChoice,
} from '../../../screens/catalog/exerciseEditorRules';
import type { UserExercise } from '../../../store/records';
import { loadLanguage } from '../../../languagePacks/load';

// Russian texts and every language's instructions come as chunks of their own; the fixtures
// below read them, so they are in before the fixtures are made.
await loadLanguage('ru');

const NOW = '2024-05-02T10:00:00.000Z';
const EARLIER = '2024-03-01T09:00:00.000Z';

function catalogExercise(id: string): CatalogExercise {
  const exercise = findExerciseById(id);
  if (!exercise) throw new Error(`${id} missing`);
  return exercise;
}

const plank = catalogExercise('plank');
const fromPlank: ExerciseEditorSource = { kind: 'catalog', exercise: plank };

function save(source: ExerciseEditorSource, form: ExerciseForm, choice: SaveChoice, initial = initialExerciseForm(source, 'en')) {
  return savedUserExercise({
    source,
    form,
    initial,
    choice,
    now: NOW,
    newId: () => 'ux_new',
    copyName: (name) => `${name} (copy)`,
  });
}

/** What saving the plank at once stores: the user's own copy of it. */
const plankCopy: UserExercise = save(fromPlank, initialExerciseForm(fromPlank, 'en'), 'new');
const fromCopy: ExerciseEditorSource = { kind: 'own', exercise: { ...plankCopy, createdAt: EARLIER, updatedAt: EARLIER } };

describe('opening the editor', () => {
  it('takes a built-in in the interface language, lists one item per line, chips copied', () => {
    const russian = initialExerciseForm(fromPlank, 'ru-RU');
    expect(russian.name).toBe(plank.text.ru.name);
    expect(russian.steps).toBe(plank.text.ru.steps.join('\n'));
    expect(russian.areas).toEqual(plank.areas);
    expect(russian.areas).not.toBe(plank.areas);
  });

  it('opens a new exercise empty or with the prefill of a set row', () => {
    expect(initialExerciseForm({ kind: 'new' }, 'en')).toMatchObject({ name: '', short: '', areas: [] });
    expect(initialExerciseForm({ kind: 'new', prefill: { name: 'Hop', short: 'Small hops' } }, 'en')).toMatchObject({
      name: 'Hop',
      short: 'Small hops',
      steps: '',
    });
  });

  it('names the mode by the source', () => {
    expect([fromPlank, fromCopy, { kind: 'new' } as const].map(editorModeOf)).toEqual(['copy', 'edit', 'create']);
  });
});

describe('saving a built-in', () => {
  it('is allowed at once and stores "Plank" with basedOn, the catalog muscles and a new id', () => {
    const initial = initialExerciseForm(fromPlank, 'en');
    expect(canSaveExercise(fromPlank, initial, initial)).toBe(true);
    expect(plankCopy).toEqual({
      id: 'ux_new',
      areas: ['core'],
      kinds: ['gymnastics'],
      equipment: ['none'],
      muscles: plank.muscles,
      text: {
        name: 'Plank',
        short: plank.text.en.short,
        setup: plank.text.en.setup,
        steps: plank.text.en.steps,
        breathing: plank.text.en.breathing,
        mistakes: plank.text.en.mistakes,
      },
      basedOn: 'plank',
      createdAt: NOW,
      updatedAt: NOW,
    });
  });

  it('needs a name that is more than spaces', () => {
    const initial = initialExerciseForm(fromPlank, 'en');
    expect(canSaveExercise(fromPlank, { ...initial, name: '   ' }, initial)).toBe(false);
  });
});

describe('saving one of your own', () => {
  const initial = initialExerciseForm(fromCopy, 'en');

  it('needs a change; spaces and chip order are no change', () => {
    const reordered = { ...initial, name: ` ${initial.name} `, areas: [...initial.areas].reverse() };
    expect(isFormChanged(reordered, initial)).toBe(false);
    expect(canSaveExercise(fromCopy, reordered, initial)).toBe(false);
    const changed = { ...initial, short: 'Shorter.' };
    expect(canSaveExercise(fromCopy, changed, initial)).toBe(true);
    expect(canSaveExercise(fromCopy, { ...initial, equipment: [] }, initial)).toBe(true);
  });

  it('"Make a copy" with the name unchanged adds the copy suffix; a new name stays as typed', () => {
    const copy = save(fromCopy, { ...initial, short: 'Shorter.' }, 'copy');
    expect(copy).toMatchObject({ id: 'ux_new', basedOn: 'plank', createdAt: NOW, updatedAt: NOW });
    expect(copy.text.name).toBe('Plank (copy)');
    expect(save(fromCopy, { ...initial, name: 'Side plank ' }, 'copy').text.name).toBe('Side plank');
  });

  it('"Change this one" keeps the id and createdAt and renews updatedAt', () => {
    const changed = save(fromCopy, { ...initial, short: 'Shorter.' }, 'change');
    expect(changed).toMatchObject({ id: plankCopy.id, createdAt: EARLIER, updatedAt: NOW, basedOn: 'plank' });
    expect(changed.text.short).toBe('Shorter.');
  });

  it('an exercise not based on a built-in carries no basedOn', () => {
    const made = save({ kind: 'new' }, { ...initialExerciseForm({ kind: 'new' }, 'en'), name: 'Hop' }, 'new');
    expect(made).not.toHaveProperty('basedOn');
    const source: ExerciseEditorSource = { kind: 'own', exercise: made };
    expect(save(source, { ...initialExerciseForm(source, 'en'), short: 'x' }, 'copy')).not.toHaveProperty('basedOn');
  });

  it('splits the technique at line breaks, trims each line and drops empty ones', () => {
    const changed = save(fromCopy, { ...initial, steps: 'Brace\n\n  Hold  \r\n', mistakes: ' \n ' }, 'change');
    expect(changed.text.steps).toEqual(['Brace', 'Hold']);
    expect(changed.text.mistakes).toEqual([]);
    expect(textLines('one\rtwo')).toEqual(['one', 'two']);
  });
});

describe('live muscle spec', () => {
  const empty = initialExerciseForm({ kind: 'new' }, 'en');

  it('is the plain figure for a new exercise without areas, the back view for chest then back', () => {
    expect(liveMuscleSpec({ kind: 'new' }, empty, empty)).toEqual({ view: 'front' });
    expect(save({ kind: 'new' }, { ...empty, name: 'Plain' }, 'new').muscles).toEqual({ view: 'front' });
    expect(liveMuscleSpec({ kind: 'new' }, { ...empty, areas: ['chest'] }, empty).view).toBe('front');
    expect(liveMuscleSpec({ kind: 'new' }, { ...empty, areas: ['chest', 'back'] }, empty)).toEqual({
      view: 'back',
      type: 'strength',
      main: ['lats', 'lowerBack', 'traps'],
    });
  });

  it('keeps a built-in’s own spec while the areas are the ones it opened with, in any order', () => {
    const skaters = catalogExercise('skaters');
    const source: ExerciseEditorSource = { kind: 'catalog', exercise: skaters };
    const initial = initialExerciseForm(source, 'en');
    expect(initial.areas).toEqual(['fullbody', 'glutes']);
    const unticked = { ...initial, areas: ['glutes' as const] };
    expect(liveMuscleSpec(source, unticked, initial)).toEqual({ view: 'back', type: 'strength', main: ['glutes', 'abductors'] });
    const reticked = { ...unticked, areas: [...unticked.areas, 'fullbody' as const], kinds: ['stretch' as const] };
    expect(liveMuscleSpec(source, reticked, initial)).toBe(skaters.muscles);
  });

  it('keeps the spec of an own copy of a built-in, but derives it for an exercise made from scratch', () => {
    const initial = initialExerciseForm(fromCopy, 'en');
    expect(liveMuscleSpec(fromCopy, initial, initial)).toEqual(plank.muscles);
    const scratch: ExerciseEditorSource = { kind: 'own', exercise: { ...plankCopy, basedOn: undefined, muscles: { view: 'back' } } };
    expect(liveMuscleSpec(scratch, initial, initial)).toEqual({ view: 'front', type: 'strength', main: ['abs', 'obliques'] });
  });
});
