import { h } from 'preact';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { CATALOG } from '../../../catalog';
import { CatalogBrowser } from '../../../screens/catalog/CatalogBrowser';
import type { UserExercise } from '../../../store/records';
import type { UserExerciseStore } from '../../../store/userExercises';
import { button, click, find, fire, mount, startEnglish, type, unmountAll } from '../editorHarness';
import { DetailStub, userExercisesIn } from './detailStub';

beforeAll(() => startEnglish());
afterEach(unmountAll);

function open(store: UserExerciseStore = userExercisesIn()) {
  const onPick = vi.fn();
  const onClose = vi.fn();
  const root = mount(h(CatalogBrowser, { figure: 'f', onPick, onClose, ExerciseDetail: DetailStub, store }));
  const rows = () => [...root.querySelectorAll('.catalog-side .picker-item')];
  const names = () => rows().map((row) => row.querySelector('.draft-name')?.firstChild?.textContent);
  const row = (name: string) => {
    const found = rows().find((candidate) => candidate.querySelector('.draft-name')?.firstChild?.textContent === name);
    if (!found) throw new Error(`no row ${name}`);
    return found;
  };
  const subtitle = () => find(root, '.modal-subtitle').textContent;
  const chip = (label: string) => button(find(root, '.catalog-side'), label);
  return { root, onPick, onClose, rows, names, row, subtitle, chip, store };
}

const editor = (root: HTMLElement) => find(root, 'dialog.exercise-editor');

/** An exercise of the user's own, made afresh for each test that deletes it. */
const stairSprint = (): UserExercise => ({
  id: 'ux_1',
  areas: ['legs'],
  kinds: ['strength'],
  equipment: ['none'],
  muscles: { view: 'front', type: 'strength', main: ['quads'] },
  text: { name: 'Stair sprint', short: '', setup: '', steps: [], breathing: '', mistakes: [] },
  createdAt: '2024-01-10T08:00:00.000Z',
  updatedAt: '2024-01-10T08:00:00.000Z',
});

// Each mount draws every catalog figure, which the simulated document does slowly.
describe('CatalogBrowser', { timeout: 60_000 }, () => {
  it('lists everything with the search field focused and the first item on the card', () => {
    const { root, rows, subtitle } = open();
    expect(rows()).toHaveLength(CATALOG.length);
    expect(subtitle()).toBe(`${CATALOG.length} exercises`);
    expect(document.activeElement).toBe(find(root, 'input[type="search"]'));
    expect(find(root, '.detail-stub h3').textContent).toBe(CATALOG[0].text.en.name);
    expect(rows()[0].classList.contains('active')).toBe(true);
    expect(root.querySelector('.catalog-reset')).toBeNull();
  });

  it('filters by area legs and glutes, then by kind strength, and resets', () => {
    const { root, rows, chip, subtitle } = open();
    click(chip('Legs'));
    click(chip('Glutes'));
    const either = CATALOG.filter((e) => e.areas.includes('legs') || e.areas.includes('glutes'));
    expect(rows()).toHaveLength(either.length);
    click(chip('Strength'));
    expect(rows()).toHaveLength(either.filter((e) => e.kinds.includes('strength')).length);
    expect(chip('Strength').getAttribute('aria-pressed')).toBe('true');
    click(button(root, 'Reset filters'));
    expect(rows()).toHaveLength(CATALOG.length);
    expect(subtitle()).toBe(`${CATALOG.length} exercises`);
    expect(chip('Legs').getAttribute('aria-pressed')).toBe('false');
  });

  it('says so when "My exercises" finds none, and when a query finds nothing', () => {
    const { root, chip } = open();
    click(chip('My exercises'));
    expect(find(root, '.picker-empty').textContent).toContain('No exercises of your own yet');
    expect(root.querySelector('.catalog-card')).toBeNull();
    click(chip('My exercises'));
    type(find<HTMLInputElement>(root, 'input[type="search"]'), 'zzzz');
    expect(find(root, '.picker-empty').textContent).toBe('Nothing found. Try removing some filters.');
    expect(find(root, '.modal-subtitle').textContent).toBe('0 exercises');
  });

  it('selects on click and shows the card, goes back to the list, and takes on double click', () => {
    const { root, row, onPick } = open();
    const body = find(root, '.catalog-body');
    click(row('Plank'));
    expect(row('Plank').getAttribute('aria-current')).toBe('true');
    expect(body.classList.contains('show-card')).toBe(true);
    expect(find(root, '.detail-stub h3').textContent).toBe('Plank');
    click(button(root, '‹ Back to list'));
    expect(body.classList.contains('show-card')).toBe(false);
    fire(row('Squats'), new MouseEvent('dblclick', { bubbles: true }));
    expect(onPick).toHaveBeenCalledWith(expect.objectContaining({ catalogId: 'squats', name: 'Squats' }));
    click(button(root, 'Take this exercise'));
    expect(onPick).toHaveBeenCalledTimes(2);
  });

  it('saving a built-in at once creates "Plank", listed first, marked Mine and selected', () => {
    const { root, row, names, store } = open();
    click(row('Plank'));
    click(button(find(root, '.catalog-card-footer'), 'Edit'));
    click(button(editor(root), 'Save a copy'));
    expect(root.querySelector('dialog.exercise-editor')).toBeNull();
    expect(names()[0]).toBe('Plank');
    const first = find(root, '.catalog-side .picker-item');
    expect(first.querySelector('.own-mark')?.textContent).toBe('Mine');
    expect(first.classList.contains('active')).toBe(true);
    expect(find(root, '.detail-stub').textContent).toBe('Plank (own)');
    expect(find(root, '.catalog-own .picker-chip .chip-count').textContent).toBe('1');
    const [saved] = store.getUserExercises();
    expect(saved).toMatchObject({ basedOn: 'plank', text: { name: 'Plank' } });
    expect(saved.id).toMatch(/^ux_/);
  });

  it('an own copy needs a change; "Make a copy" names it "Plank (copy)", "Change this one" keeps it', () => {
    const { root, row, store } = open();
    click(row('Plank'));
    click(button(find(root, '.catalog-card-footer'), 'Edit'));
    click(button(editor(root), 'Save a copy'));
    const [copy] = store.getUserExercises();

    click(button(find(root, '.catalog-card-footer'), 'Edit'));
    expect(find(editor(root), 'h2').textContent).toBe('My exercise');
    const submit = find<HTMLButtonElement>(editor(root), 'button[type="submit"]');
    expect(submit.textContent).toBe('Save set');
    expect(submit.disabled).toBe(true);
    type(find<HTMLTextAreaElement>(editor(root), 'textarea'), 'Shorter.');
    click(submit);
    expect(find(editor(root), '.editor-ask span').textContent).toBe('Change this exercise or save it as a copy?');
    click(button(editor(root), 'Make a copy'));
    expect(store.getUserExercises().map((exercise) => exercise.text.name)).toEqual(['Plank (copy)', 'Plank']);
    expect(find(root, '.detail-stub').textContent).toBe('Plank (copy) (own)');

    const madeCopy = store.getUserExercises()[0];
    click(button(find(root, '.catalog-card-footer'), 'Edit'));
    type(find<HTMLInputElement>(editor(root), 'input'), 'Long plank');
    click(find(editor(root), 'button[type="submit"]'));
    click(button(editor(root), 'Change this one'));
    expect(store.getUserExercises().map((exercise) => exercise.id)).toEqual([madeCopy.id, copy.id]);
    expect(store.getUserExercises()[0]).toMatchObject({ text: { name: 'Long plank' }, createdAt: madeCopy.createdAt });
  });

  it('deleting an own exercise from the editor clears the selection', () => {
    const { root, row, store } = open(userExercisesIn([stairSprint()]));
    click(row('Plank'));
    click(row('Stair sprint'));
    click(button(find(root, '.catalog-card-footer'), 'Edit'));
    click(button(editor(root), 'Delete exercise'));
    expect(find(editor(root), '.delete-confirm span').textContent).toContain('Delete the exercise from the base?');
    click(button(editor(root), 'Delete'));
    expect(store.getUserExercises()).toEqual([]);
    expect(root.querySelector('dialog.exercise-editor')).toBeNull();
    expect(find(root, '.detail-stub h3').textContent).toBe(CATALOG[0].text.en.name);
  });

  it('keeps the list after the only shown own exercise is deleted, the focus on what is left', () => {
    const { root, row, chip } = open(userExercisesIn([stairSprint()]));
    const body = find(root, '.catalog-body');
    click(find(root, '.catalog-own .picker-chip'));
    click(row('Stair sprint'));
    expect(body.classList.contains('show-card')).toBe(true);
    click(button(find(root, '.catalog-card-footer'), 'Edit'));
    const focused = () => document.activeElement;

    // Each answer that withdraws a question hands the focus back to the control that asked it.
    type(find<HTMLInputElement>(editor(root), 'input'), 'Stair run');
    click(find(editor(root), 'button[type="submit"]'));
    expect(focused()).toBe(button(editor(root), 'Change this one'));
    click(button(editor(root), 'Cancel'));
    expect(focused()).toBe(find(editor(root), 'button[type="submit"]'));
    click(button(editor(root), 'Delete exercise'));
    expect(focused()).toBe(button(editor(root), 'Keep'));
    click(button(editor(root), 'Keep'));
    expect(focused()).toBe(button(editor(root), 'Delete exercise'));

    click(button(editor(root), 'Delete exercise'));
    click(button(editor(root), 'Delete'));
    expect(body.classList.contains('show-card')).toBe(false);
    expect(root.querySelector('.catalog-card')).toBeNull();
    expect(find(root, '.picker-empty').textContent).toContain('No exercises of your own yet');
    expect(focused()).toBe(find(root, 'input[type="search"]'));
  });

  it('keeps Escape of the editor to the editor', () => {
    const { root, onClose } = open();
    click(button(root, '+ New exercise'));
    const name = find<HTMLInputElement>(editor(root), 'input');
    expect(document.activeElement).toBe(name);
    fire(name, new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true }));
    expect(root.querySelector('dialog.exercise-editor')).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
  });
});
