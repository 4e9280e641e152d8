// The set chooser's options and rows: labels and hints in both languages, the
// shown option, and what each key and choice does.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import {
  chooseOutcome,
  chooserRowIds,
  CREATE_ROW_ID,
  listKeyAction,
  openingIndex,
  shownOption,
} from '../../../screens/main/setChooserRules';
import { ownSetOptions, perBreakHint, presetOptions } from '../../../screens/main/setOptions';
import type { ExerciseSet } from '../../../store/records';
import { startEnglish } from '../editorHarness';
import { loadLanguage } from '../../../languagePacks/load';

// Russian texts come as a chunk of their own; these tests read them.
beforeAll(() => loadLanguage('ru'));

const entries = (n: number) => Array.from({ length: n }, (_, i) => ({ id: `ex_${i}`, name: `Exercise ${i}`, description: '' }));
const set = (patch: Partial<ExerciseSet>): ExerciseSet => ({
  id: 'set_a',
  name: 'Mine',
  description: '',
  exercises: entries(2),
  createdAt: '2025-03-10T08:00:00.000Z',
  updatedAt: '2025-03-10T08:00:00.000Z',
  ...patch,
});

describe('options', () => {
  beforeAll(() => startEnglish());

  it('lists the six presets in order, with a hint only for more than one per break', () => {
    expect(presetOptions()).toEqual([
      { id: 'warmup', color: 'green', label: 'Light warm-up' },
      { id: 'weightloss', color: 'pink', label: 'Weight loss' },
      { id: 'strength', color: 'orange', label: 'Strength' },
      { id: 'back_day', color: 'teal', label: 'Back, all day', hint: '24 exercises · 3 per break' },
      { id: 'back_strength_day', color: 'coral', label: 'Back with strength, all day', hint: '24 exercises · 3 per break' },
      { id: 'neck_day', color: 'sky', label: 'Neck and shoulders, all day', hint: '18 exercises · 3 per break' },
    ]);
  });

  it('always gives an own set a hint, takes an old colour from its badge and reads a strange one as orange', () => {
    const options = ownSetOptions([
      set({ id: 'one', color: 'violet', perBreak: 1, exercises: entries(1) }),
      set({ id: 'old', badge: { color: 'teal' }, exercises: entries(5) }),
      set({ id: 'pairs', color: 'mauve', perBreak: 2, exercises: entries(5) }),
      // The hint counts the set's own number, not capped by its length.
      set({ id: 'short', color: 'red', perBreak: 4, exercises: entries(3) }),
    ]);
    expect(options.map(({ id, color, hint }) => ({ id, color, hint }))).toEqual([
      { id: 'one', color: 'violet', hint: '1 exercise' },
      { id: 'old', color: 'teal', hint: '5 exercises' },
      { id: 'pairs', color: 'orange', hint: '5 exercises · 2 per break' },
      { id: 'short', color: 'red', hint: '3 exercises · 4 per break' },
    ]);
  });

  describe('in Russian', () => {
    beforeAll(() => startEnglish('ru'));
    afterAll(() => startEnglish());

    it.each([
      [3, 21, '21 упражнение · 3 за перерыв'],
      [2, 22, '22 упражнения · 2 за перерыв'],
      [3, 25, '25 упражнений · 3 за перерыв'],
    ])('%d per break of %d reads %s', (perBreak, count, hint) => {
      expect(perBreakHint(perBreak, count)).toBe(hint);
    });

    it('keeps an own set name as typed', () => {
      expect(ownSetOptions([set({ name: 'Morning stretch' })])[0].label).toBe('Morning stretch');
    });
  });
});

describe('rows and keys', () => {
  const presets = [
    { id: 'warmup', color: 'green', label: 'A' },
    { id: 'strength', color: 'orange', label: 'B' },
  ] as const;
  const own = [{ id: 'set_x', color: 'blue', label: 'Mine' }] as const;
  const rows = chooserRowIds([...presets], [...own]);

  it('numbers the create row 0, then the presets, then the own sets', () => {
    expect(rows).toEqual([CREATE_ROW_ID, 'warmup', 'strength', 'set_x']);
  });

  it('opens on the current group, or on the create row for an id it does not know', () => {
    expect(openingIndex(rows, 'set_x')).toBe(3);
    expect(openingIndex(rows, 'set_gone')).toBe(0);
  });

  it('shows the current group, presets first, or the first preset for an unknown id', () => {
    expect(shownOption('strength', [...presets], [...own])).toEqual({ option: presets[1], own: false });
    expect(shownOption('set_x', [...presets], [...own])).toEqual({ option: own[0], own: true });
    expect(shownOption('set_gone', [...presets], [...own])).toEqual({ option: presets[0], own: false });
  });

  it.each([
    ['ArrowDown', 1, { kind: 'move', index: 2 }],
    ['ArrowDown', 3, { kind: 'move', index: 3 }],
    ['ArrowUp', 1, { kind: 'move', index: 0 }],
    ['ArrowUp', 0, { kind: 'move', index: 0 }],
    ['Home', 2, { kind: 'move', index: 0 }],
    ['End', 0, { kind: 'move', index: 3 }],
    ['Enter', 2, { kind: 'choose' }],
    [' ', 2, { kind: 'choose' }],
    ['Escape', 2, { kind: 'close' }],
    ['Tab', 2, { kind: 'leave' }],
    ['a', 2, null],
    ['PageDown', 2, null],
  ] as const)('%j at row %d', (key, index, action) => {
    expect(listKeyAction(key, index, rows.length)).toEqual(action);
  });

  it.each([
    [0, { kind: 'create' }],
    [1, { kind: 'none' }],
    [2, { kind: 'change', id: 'strength' }],
    [3, { kind: 'change', id: 'set_x' }],
  ] as const)('choosing row %d with warm-up current: %j', (index, outcome) => {
    expect(chooseOutcome(rows, index, 'warmup')).toEqual(outcome);
  });
});
