import { describe, expect, it } from 'vitest';
import { findExerciseById } from '../../../catalog';
import {
  canSaveSet,
  draftFromPick,
  draftWithName,
  EMPTY_DRAFT,
  entriesToSave,
  entryFromDraft,
  entryFromUserExercise,
  entryListClass,
  entryWithoutUserExercise,
  initialSetFields,
  rowEditTarget,
  savedSet,
  type SetFields,
} from '../../../screens/sets/setEditorRules';
import type { ExerciseSet, SetEntry, UserExercise } from '../../../store/records';

const NOW = '2024-05-02T10:00:00.000Z';
const CREATED = '2024-01-10T08:00:00.000Z';
const squatMuscles = { view: 'front' as const, main: ['quads' as const] };

function counter(prefix: string) {
  let n = 0;
  return () => `${prefix}_${++n}`;
}

const stored: ExerciseSet = {
  id: 'set_1',
  name: 'Morning',
  description: 'Wake up',
  badge: { color: 'teal' },
  exercises: [{ id: 'ex_a', name: 'Squats', description: '', catalogId: 'squats', muscles: squatMuscles }],
  createdAt: CREATED,
  updatedAt: CREATED,
};

const fields = (patch: Partial<SetFields> = {}): SetFields => ({ ...initialSetFields(null), name: 'Mine', ...patch });

describe('opening', () => {
  it('starts an editor without a set empty, orange, one per break', () => {
    expect(initialSetFields(null)).toEqual({ name: '', description: '', color: 'orange', perBreak: 1, entries: [] });
  });

  it('takes an older set’s badge colour and a missing per-break count as 1', () => {
    expect(initialSetFields(stored)).toMatchObject({ name: 'Morning', color: 'teal', perBreak: 1, entries: stored.exercises });
  });
});

describe('the draft', () => {
  const picked = draftFromPick({ catalogId: 'squats', name: 'Squats', description: 'Sit back', muscles: squatMuscles });

  it('keeps a pick while the name is edited and forgets it when the name is emptied', () => {
    expect(draftWithName(picked, 'Deep squats')).toEqual({ ...picked, name: 'Deep squats' });
    const cleared = draftWithName(picked, '  ');
    expect(cleared).toEqual({ name: '  ', description: 'Sit back' });
    expect(entryFromDraft(draftWithName(cleared, 'Hops'), 'ex_1')).toEqual({ id: 'ex_1', name: 'Hops', description: 'Sit back' });
  });

  it('becomes a trimmed row with its links, and no row without a name', () => {
    expect(entryFromDraft({ ...picked, name: ' Squats ', description: ' Sit back ' }, 'ex_1')).toEqual({
      id: 'ex_1',
      name: 'Squats',
      description: 'Sit back',
      catalogId: 'squats',
      muscles: squatMuscles,
    });
    expect(entryFromDraft({ name: ' ', description: 'x' }, 'ex_1')).toBeNull();
  });
});

describe('saving', () => {
  const row: SetEntry = { id: 'ex_a', name: ' Lunges ', description: ' Step ' };

  it.each([
    ['a name and a row', fields({ entries: [row] }), EMPTY_DRAFT, null, true],
    ['a name and a filled-in draft', fields(), { name: 'Hops', description: '' }, null, true],
    ['no exercise at all', fields(), { name: '  ', description: 'x' }, null, false],
    ['a name of spaces', fields({ name: '  ', entries: [row] }), EMPTY_DRAFT, null, false],
    ['a row edited in place with an empty name', fields({ entries: [{ ...row, name: ' ' }] }), EMPTY_DRAFT, 'ex_a', false],
    ['a row edited in place with a name', fields({ entries: [row] }), EMPTY_DRAFT, 'ex_a', true],
  ] as const)('with %s: %s', (_name, setFields, draft, editingId, savable) => {
    expect(canSaveSet(setFields, draft, editingId)).toBe(savable);
  });

  it('trims every row and adds a named draft as the last row', () => {
    expect(entriesToSave([row], { name: ' Hops ', description: '' }, () => 'ex_new')).toEqual([
      { id: 'ex_a', name: 'Lunges', description: 'Step' },
      { id: 'ex_new', name: 'Hops', description: '' },
    ]);
    expect(entriesToSave([row], { name: ' ', description: 'x' }, () => 'ex_new')).toHaveLength(1);
  });

  it('saves a new or copied set with a new id and both times now', () => {
    for (const mode of ['create', 'copy'] as const) {
      const set = savedSet({
        mode,
        initial: mode === 'copy' ? { ...stored, id: '' } : null,
        fields: fields({ name: ' Evening ', description: ' Calm ', color: 'violet', perBreak: 2 }),
        draft: { name: 'Hops', description: '' },
        now: NOW,
        newSetId: counter('set_new'),
        newEntryId: counter('ex_new'),
      });
      expect(set).toEqual({
        id: 'set_new_1',
        name: 'Evening',
        description: 'Calm',
        color: 'violet',
        perBreak: 2,
        exercises: [{ id: 'ex_new_1', name: 'Hops', description: '' }],
        createdAt: NOW,
        updatedAt: NOW,
      });
    }
  });

  it('keeps the id and createdAt of an edited set, writes its colour and leaves the old badge behind', () => {
    const set = savedSet({
      mode: 'edit',
      initial: stored,
      fields: initialSetFields(stored),
      draft: EMPTY_DRAFT,
      now: NOW,
      newSetId: counter('set_new'),
      newEntryId: counter('ex_new'),
    });
    expect(set).toEqual({ ...stored, badge: undefined, color: 'teal', perBreak: 1, updatedAt: NOW });
    expect(set).not.toHaveProperty('badge');
  });
});

describe('rows', () => {
  const own: UserExercise = {
    id: 'ux_1',
    areas: ['legs'],
    kinds: ['strength'],
    equipment: ['none'],
    muscles: { view: 'back', type: 'strength', main: ['hamstrings'] },
    text: { name: 'Good morning', short: 'Hinge', setup: '', steps: [], breathing: '', mistakes: [] },
    createdAt: CREATED,
    updatedAt: CREATED,
  };

  it('opens the user exercise first, then the catalog exercise, else edits in place', () => {
    const entry: SetEntry = { id: 'ex_a', name: 'X', description: '', userExerciseId: 'ux_1', catalogId: 'squats' };
    expect(rowEditTarget(entry, [own], findExerciseById)).toEqual({ kind: 'own', exercise: own });
    expect(rowEditTarget(entry, [], findExerciseById)).toEqual({ kind: 'catalog', exercise: findExerciseById('squats') });
    expect(rowEditTarget({ ...entry, catalogId: 'gone' }, [], findExerciseById)).toEqual({ kind: 'inPlace' });
    expect(rowEditTarget({ id: 'squats', name: 'Squats', description: '' }, [], findExerciseById)).toEqual({ kind: 'inPlace' });
  });

  it('takes over the saved exercise, linked to it alone', () => {
    expect(entryFromUserExercise('ex_a', own)).toEqual({
      id: 'ex_a',
      name: 'Good morning',
      description: 'Hinge',
      muscles: own.muscles,
      userExerciseId: 'ux_1',
    });
  });

  it('keeps its own texts when its user exercise is deleted', () => {
    const entry: SetEntry = { id: 'ex_a', name: 'Good morning', description: 'Hinge', userExerciseId: 'ux_1', muscles: own.muscles };
    expect(entryWithoutUserExercise(entry)).toEqual({ id: 'ex_a', name: 'Good morning', description: 'Hinge', muscles: own.muscles });
  });

  it.each([
    [1, 'draft-list'],
    [2, 'draft-list in-blocks blocks-2'],
    [4, 'draft-list in-blocks blocks-4'],
  ])('shows %i per break with the classes %j', (perBreak, classes) => {
    expect(entryListClass(perBreak)).toBe(classes);
  });
});
