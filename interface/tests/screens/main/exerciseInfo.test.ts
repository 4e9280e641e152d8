// What the information dialog shows for an item, and how the detail draws each kind.
import { h } from 'preact';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { findExerciseById } from '../../../catalog';
import type { RotationItem } from '../../../engine';
import { ExerciseDetail } from '../../../screens/detail/ExerciseDetail';
import { infoContent } from '../../../screens/detail/infoContent';
import type { UserExercise } from '../../../store/records';
import { find, mount, startEnglish, unmountAll } from '../editorHarness';
import { loadLanguage } from '../../../languagePacks/load';

// Russian texts come as a chunk of their own; these tests read them.
beforeAll(() => loadLanguage('ru'));

beforeAll(() => startEnglish());
afterEach(() => unmountAll());

const own: UserExercise = {
  id: 'ux_1',
  areas: ['legs'],
  kinds: ['strength'],
  equipment: ['furniture'],
  muscles: { view: 'front', main: ['quads'] },
  text: { name: 'Chair squat', short: '', setup: 'Stand before a chair.', steps: ['Sit', 'Stand'], breathing: '', mistakes: [] },
  createdAt: '2025-03-10T08:00:00.000Z',
  updatedAt: '2025-03-10T08:00:00.000Z',
};

const item = (patch: Partial<RotationItem>): RotationItem => ({
  id: 'ex_1',
  name: 'Typed name',
  description: 'Typed tip',
  muscles: { view: 'back', type: 'stretch', main: ['hamstrings'] },
  ...patch,
});

describe('infoContent', () => {
  it('takes the user exercise while it exists, then the catalog exercise, then what the item knows', () => {
    expect(infoContent(item({ userExerciseId: 'ux_1', catalogId: 'squats' }), [own], 'en')).toEqual({ exercise: own, text: own.text, own: true });

    const squats = findExerciseById('squats');
    const gone = infoContent(item({ userExerciseId: 'ux_gone', catalogId: 'squats' }), [own], 'ru-RU');
    expect(gone).toEqual({ exercise: squats, text: squats?.text.ru, own: false });

    expect(infoContent(item({ catalogId: 'no_such' }), [own], 'en')).toEqual({
      text: { name: 'Typed name', short: 'Typed tip' },
      muscles: { view: 'back', type: 'stretch', main: ['hamstrings'] },
    });
  });
});

describe('ExerciseDetail', () => {
  const draw = (content: ReturnType<typeof infoContent>) => mount(h(ExerciseDetail, { figure: 'f', titleId: 'detail-title', ...content }));

  it('a built-in: tags of kinds and equipment, its muscle lists and every part of the description', () => {
    const stretch = findExerciseById('standing_stretch');
    if (!stretch) throw new Error('catalog lacks standing_stretch');
    const root = draw({ exercise: stretch, text: stretch.text.en, own: false });
    expect(find(root, '#detail-title').textContent).toBe('Standing stretch');
    expect([...root.querySelectorAll('.catalog-tag')].map((tag) => tag.textContent)).toEqual(['Stretching', 'Warm-up', 'No equipment']);
    expect([...root.querySelectorAll('.catalog-works dt')].map((term) => term.textContent)).toEqual(['Stretched', 'Assisting']);
    expect([...root.querySelectorAll('.catalog-works dd')][0].textContent).toBe('AbsSerratus');
    expect([...root.querySelectorAll('h3')].map((heading) => heading.textContent)).toEqual([
      'Starting position',
      'Technique',
      'Breathing',
      'Common mistakes',
    ]);
    expect(root.querySelectorAll('section ol > li').length).toBe(stretch.text.en.steps.length);
    expect(root.querySelectorAll('section ul > li').length).toBe(stretch.text.en.mistakes.length);
  });

  it('an own exercise: the Mine tag first, main work for a strength spec, empty parts left out', () => {
    const root = draw({ exercise: own, text: own.text, own: true });
    expect([...root.querySelectorAll('.catalog-tag')].map((tag) => tag.textContent)).toEqual(['Mine', 'Strength', 'Chair or table']);
    expect(find(root, '.own-tag').textContent).toBe('Mine');
    expect(find(root, '.catalog-short').textContent).toBe('No description yet.');
    expect([...root.querySelectorAll('.catalog-works dt')].map((term) => term.textContent)).toEqual(['Main work']);
    expect([...root.querySelectorAll('h3')].map((heading) => heading.textContent)).toEqual(['Starting position', 'Technique']);
  });

  it('a bare item: name, tip and muscles only', () => {
    const root = draw(infoContent(item({}), [], 'en'));
    expect(find(root, 'h2').textContent).toBe('Typed name');
    expect(find(root, '.catalog-short').textContent).toBe('Typed tip');
    expect(root.querySelector('.catalog-tags')).toBeNull();
    expect(root.querySelectorAll('h3')).toHaveLength(0);
    expect(find(root, '.catalog-works dt').textContent).toBe('Stretched');
    expect(find(root, '.catalog-hero-icon svg').getAttribute('aria-hidden')).toBe('true');
  });
});
