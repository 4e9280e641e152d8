import { h } from 'preact';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { copyOfGroup } from '../../../screens/sets/setCopy';
import { SetEditor, type SetEditorProps } from '../../../screens/sets/SetEditor';
import type { ExerciseSet, SetEntry } from '../../../store/records';
import { DetailStub, userExercisesIn } from '../catalog/detailStub';
import { button, click, find, fire, key, mount, startEnglish, type, unmountAll } from '../editorHarness';

beforeAll(() => startEnglish());
afterEach(unmountAll);

const CREATED = '2024-01-10T08:00:00.000Z';

function plainEntries(count: number): SetEntry[] {
  return Array.from({ length: count }, (_, i) => ({ id: `ex_${i + 1}`, name: `Move ${i + 1}`, description: '' }));
}

function storedSet(patch: Partial<ExerciseSet> = {}): ExerciseSet {
  return {
    id: 'set_1',
    name: 'Desk',
    description: '',
    color: 'blue',
    perBreak: 1,
    exercises: plainEntries(3),
    createdAt: CREATED,
    updatedAt: CREATED,
    ...patch,
  };
}

function open(props: Partial<SetEditorProps> = {}) {
  const onSave = vi.fn();
  const onClose = vi.fn();
  const store = props.store ?? userExercisesIn();
  const root = mount(
    h(SetEditor, {
      mode: 'create',
      initialSet: null,
      figure: 'm',
      onSave,
      onClose,
      ExerciseDetail: DetailStub,
      ...props,
      store,
    }),
  );
  const dialog = find<HTMLDialogElement>(root, 'dialog.modal');
  const submit = find<HTMLButtonElement>(root, 'button[type="submit"]');
  const names = () => [...root.querySelectorAll('.draft-item .draft-name')].map((name) => name.textContent);
  const field = (label: string) => {
    const labelled = [...root.querySelectorAll('label')].find((candidate) => candidate.textContent?.startsWith(label));
    return find<HTMLInputElement>(root, `#${CSS.escape(labelled?.htmlFor ?? 'none')}`);
  };
  return { root, dialog, submit, onSave, onClose, names, field, store };
}

// The catalog browser draws every catalog figure, which the simulated document does slowly.
describe('SetEditor', { timeout: 60_000 }, () => {
  it('opens a new set empty and orange with one per break, the name focused, saving held back with a hint', () => {
    const { root, dialog, submit, field } = open();
    expect(dialog.open).toBe(true);
    expect(find(root, 'h2').textContent).toBe('New exercise set');
    expect(document.activeElement).toBe(field('Set name'));
    expect(find(root, '.color-swatch.active').getAttribute('aria-label')).toBe('Orange');
    expect(find(root, '.set-per-break .active').textContent).toBe('1');
    expect(root.querySelector('.draft-list')).toBeNull();
    expect(submit.disabled).toBe(true);
    expect(find(root, '.modal-hint').textContent).toBe('Enter a name and add at least one exercise');
    expect(find(root, '.exercise-draft .field-label').textContent).toBe('Exercise 1');
  });

  it('saves a set with only a name and a filled-in draft, the draft as its only entry', () => {
    const { root, submit, onSave, field } = open();
    type(field('Set name'), ' Evening ');
    type(field('Exercise 1'), 'Hops');
    expect(submit.disabled).toBe(false);
    expect(root.querySelector('.modal-hint')).toBeNull();
    click(submit);
    expect(onSave).toHaveBeenCalledTimes(1);
    const saved = onSave.mock.calls[0][0] as ExerciseSet;
    expect(saved).toMatchObject({ name: 'Evening', color: 'orange', perBreak: 1, description: '' });
    expect(saved.id).toMatch(/^set_/);
    expect(saved.exercises).toEqual([{ id: expect.stringMatching(/^ex_/), name: 'Hops', description: '' }]);
  });

  it('adds the draft with Enter without submitting, and numbers the next one', () => {
    const { root, onSave, field, names } = open();
    type(field('Set name'), 'Evening');
    const draftName = field('Exercise 1');
    type(draftName, '  Hops ');
    const enter = key(draftName, 'Enter');
    expect(enter.defaultPrevented).toBe(true);
    expect(onSave).not.toHaveBeenCalled();
    expect(names()).toEqual(['Hops']);
    expect(draftName.value).toBe('');
    expect(document.activeElement).toBe(draftName);
    expect(find(root, '.exercise-draft .field-label').textContent).toBe('Exercise 2');
    expect(find(root, '.count-pill').textContent).toBe('1');
    expect(button(root, '+ Add exercise').disabled).toBe(true);
  });

  it('opens a copy of "Back, all day" with the name selected, teal, 3 per break and 24 entries', () => {
    const copy = copyOfGroup('back_day', []);
    const { root, field, names } = open({ mode: 'copy', initialSet: copy });
    const name = field('Set name');
    expect(name.value).toBe('Back, all day (copy)');
    expect(document.activeElement).toBe(name);
    expect([name.selectionStart, name.selectionEnd]).toEqual([0, name.value.length]);
    expect(find(root, '.color-swatch.active').getAttribute('aria-label')).toBe('Teal');
    expect(find(root, '.set-per-break .active').textContent).toBe('3');
    expect(names()).toHaveLength(24);
    expect(find(root, 'h2').textContent).toBe('Copy of the set');
    expect(button(root, 'Save set')).toBeTruthy();
  });

  it('shows blocks of the per-break count, every row carrying the label word', () => {
    const { root } = open({ mode: 'edit', initialSet: storedSet({ exercises: plainEntries(9), perBreak: 4 }) });
    const list = find(root, '.draft-list');
    expect([...list.classList]).toEqual(['draft-list', 'in-blocks', 'blocks-4']);
    const rows = [...list.querySelectorAll('.draft-item')];
    expect(rows).toHaveLength(9);
    expect(rows.every((row) => row.getAttribute('data-block-label') === 'Break')).toBe(true);
    expect(rows.map((row) => row.getAttribute('data-drag-id'))).toEqual(plainEntries(9).map((entry) => entry.id));
    click(button(root, '1'));
    expect(list.className).toBe('draft-list');
  });

  it('moves a row with the arrow keys on its handle, keeps the key at the ends, and refocuses the handle', async () => {
    const { root, names, submit, onSave } = open({ mode: 'edit', initialSet: storedSet() });
    const handle = () => find(root, '[aria-label^="Drag Move 1."]');
    expect(key(handle(), 'ArrowUp').defaultPrevented).toBe(false);
    expect(names()).toEqual(['Move 1', 'Move 2', 'Move 3']);
    expect(key(handle(), 'ArrowDown').defaultPrevented).toBe(true);
    expect(names()).toEqual(['Move 2', 'Move 1', 'Move 3']);
    key(handle(), 'ArrowDown');
    expect(key(handle(), 'ArrowDown').defaultPrevented).toBe(false);
    expect(names()).toEqual(['Move 2', 'Move 3', 'Move 1']);
    expect(find(root, '.draft-item:last-child .draft-num').textContent).toBe('3');
    await vi.waitFor(() => expect(document.activeElement).toBe(handle()));
    click(submit);
    expect((onSave.mock.calls[0][0] as ExerciseSet).exercises.map((entry) => entry.id)).toEqual(['ex_2', 'ex_3', 'ex_1']);
  });

  it('edits a row without a catalog link in place; an empty name holds saving, editing and Done back', () => {
    const { root, submit, onSave } = open({ mode: 'edit', initialSet: storedSet() });
    click(button(root, 'Edit Move 2'));
    const row = find(root, '.draft-item.editing');
    const name = find<HTMLInputElement>(row, 'input');
    expect(name.getAttribute('aria-label')).toBe('Exercise 2');
    expect(document.activeElement).toBe(name);
    type(name, '  ');
    expect(submit.disabled).toBe(true);
    expect(button(root, 'Edit Move 1').disabled).toBe(true);
    expect(button(row, 'Done').disabled).toBe(true);
    key(name, 'Enter');
    expect(root.querySelector('.draft-item.editing')).not.toBeNull();
    type(name, 'Calf raises ');
    const enter = key(name, 'Enter');
    expect(enter.defaultPrevented).toBe(true);
    expect(root.querySelector('.draft-item.editing')).toBeNull();
    expect(onSave).not.toHaveBeenCalled();
    click(submit);
    expect((onSave.mock.calls[0][0] as ExerciseSet).exercises[1]).toEqual({ id: 'ex_2', name: 'Calf raises', description: '' });
  });

  it('removing the row edited in place ends the editing', () => {
    const { root, names, submit } = open({ mode: 'edit', initialSet: storedSet() });
    click(button(root, 'Edit Move 3'));
    type(find<HTMLInputElement>(root, '.draft-item.editing input'), '');
    click(button(find(root, '.draft-item.editing'), 'Remove'));
    expect(names()).toEqual(['Move 1', 'Move 2']);
    expect(submit.disabled).toBe(false);
  });

  it('asks before deleting and hides the hint and buttons while asking', () => {
    const onDelete = vi.fn();
    const { root } = open({ mode: 'edit', initialSet: storedSet(), onDelete });
    expect(find(root, 'h2').textContent).toBe('Edit set');
    click(button(root, 'Delete set'));
    expect(find(root, '.delete-confirm span').textContent).toBe('Delete this set?');
    expect(root.querySelector('button[type="submit"]')).toBeNull();
    click(button(root, 'Keep'));
    click(button(root, 'Delete set'));
    click(button(root, 'Delete'));
    expect(onDelete).toHaveBeenCalledTimes(1);
  });

  const escape = (target: Element) => key(target, 'Escape');
  const backdrop = (dialog: HTMLDialogElement) => {
    fire(dialog, new MouseEvent('pointerdown', { bubbles: true, clientX: -5, clientY: -5 }));
    fire(dialog, new MouseEvent('click', { bubbles: true, clientX: -5, clientY: -5 }));
  };

  it('closes at once without changes on Escape, the backdrop and Cancel', () => {
    const { root, dialog, onClose, onSave, field } = open({ mode: 'edit', initialSet: storedSet() });
    escape(field('Set name'));
    backdrop(dialog);
    click(button(root, 'Cancel'));
    expect(onClose).toHaveBeenCalledTimes(3);
    expect(onSave).not.toHaveBeenCalled();
  });

  it('with changes, Escape and the backdrop ask once whether to discard them', () => {
    const { root, dialog, onClose, field } = open();
    type(field('Set name'), 'Unsaved');
    for (const dismiss of [() => escape(field('Set name')), () => backdrop(dialog)]) {
      dismiss();
      expect(onClose).not.toHaveBeenCalled();
      expect(find(root, '.delete-confirm span').textContent).toBe('Discard your changes?');
      expect(document.activeElement).toBe(button(root, 'Keep editing'));
      // A second Escape withdraws the question, as its Keep editing does.
      escape(document.activeElement as Element);
      expect(root.querySelector('.delete-confirm')).toBeNull();
      expect(document.activeElement).toBe(field('Set name'));
    }
    escape(field('Set name'));
    click(button(root, 'Discard'));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('moves the focus, after each control that removes itself, to the one most likely wanted next', () => {
    const { root, field } = open({ mode: 'edit', initialSet: storedSet(), onDelete: vi.fn() });
    const focused = () => document.activeElement;
    click(button(root, 'Delete set'));
    expect(focused()).toBe(button(root, 'Keep'));
    click(button(root, 'Keep'));
    expect(focused()).toBe(button(root, 'Delete set'));

    click(button(root, 'Edit Move 2'));
    click(button(find(root, '.draft-item.editing'), 'Done'));
    expect(focused()).toBe(button(root, 'Edit Move 2'));
    click(button(root, 'Edit Move 2'));
    key(find(root, '.draft-item.editing input'), 'Enter');
    expect(focused()).toBe(button(root, 'Edit Move 2'));

    click(button(root, 'Remove Move 2'));
    expect(focused()).toBe(button(root, 'Remove Move 3'));
    click(button(root, 'Edit Move 3'));
    click(button(find(root, '.draft-item.editing'), 'Remove'));
    expect(focused()).toBe(button(root, 'Remove Move 1'));
    click(button(root, 'Remove Move 1'));
    expect(focused()).toBe(field('Exercise 1'));
  });

  it('Escape in a field edited in place puts the row back and keeps the dialog open', () => {
    const { root, names, onClose } = open({ mode: 'edit', initialSet: storedSet() });
    click(button(root, 'Edit Move 2'));
    const row = find(root, '.draft-item.editing');
    type(find<HTMLInputElement>(row, 'input'), 'Lunges');
    type(find<HTMLTextAreaElement>(row, 'textarea'), 'Slowly');
    expect(escape(find(row, 'textarea')).defaultPrevented).toBe(true);
    expect(root.querySelector('.draft-item.editing')).toBeNull();
    expect(names()).toEqual(['Move 1', 'Move 2', 'Move 3']);
    expect(root.querySelector('.draft-desc')).toBeNull();
    expect(document.activeElement).toBe(button(root, 'Edit Move 2'));
    expect(onClose).not.toHaveBeenCalled();
    // The set itself is unchanged, so the next Escape closes it.
    escape(button(root, 'Edit Move 2'));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('gives the focus back to the element that had it', () => {
    const opener = document.createElement('button');
    document.body.append(opener);
    opener.focus();
    const { field } = open();
    expect(document.activeElement).toBe(field('Set name'));
    unmountAll();
    expect(document.activeElement).toBe(opener);
    opener.remove();
  });

  it('takes an exercise from the catalog into the draft, and a cleared name undoes the pick', async () => {
    const { root, field, names, submit, onSave } = open();
    type(field('Set name'), 'Core');
    click(button(root, 'From catalog'));
    const browser = find(root, 'dialog.catalog');
    const plank = [...browser.querySelectorAll('.picker-item')].find((row) => row.querySelector('.draft-name')?.textContent === 'Plank');
    if (!plank) throw new Error('no plank row');
    fire(plank, new MouseEvent('dblclick', { bubbles: true }));
    expect(root.querySelector('dialog.catalog')).toBeNull();
    const draftName = field('Exercise 1');
    expect(draftName.value).toBe('Plank');
    await vi.waitFor(() => expect(document.activeElement).toBe(draftName));
    key(draftName, 'Enter');
    expect(names()).toEqual(['Plank']);

    click(button(root, 'From catalog'));
    const squats = [...root.querySelectorAll('dialog.catalog .picker-item')].find(
      (row) => row.querySelector('.draft-name')?.textContent === 'Squats',
    );
    if (!squats) throw new Error('no squats row');
    fire(squats, new MouseEvent('dblclick', { bubbles: true }));
    type(field('Exercise 2'), '');
    type(field('Exercise 2'), 'Hops');
    click(submit);
    const [first, second] = (onSave.mock.calls[0][0] as ExerciseSet).exercises;
    expect(first).toMatchObject({ name: 'Plank', catalogId: 'plank', muscles: { view: 'front', main: ['abs'] } });
    expect(second).toEqual({ id: expect.any(String), name: 'Hops', description: expect.any(String) });
  });

  it('edits a catalog row as one’s own copy and links the row to it', () => {
    const initialSet = storedSet({ exercises: [{ id: 'ex_p', name: 'Plank', description: 'Hold', catalogId: 'plank' }] });
    const { root, onSave, submit, store } = open({ mode: 'edit', initialSet });
    click(button(root, 'Edit Plank'));
    const editor = find(root, 'dialog.exercise-editor');
    expect(find(editor, '.editor-notice').textContent).toContain('built-in exercise');
    click(button(editor, 'Save a copy'));
    expect(root.querySelector('dialog.exercise-editor')).toBeNull();
    const [own] = store.getUserExercises();
    expect(own).toMatchObject({ basedOn: 'plank', text: { name: 'Plank' } });
    click(submit);
    expect((onSave.mock.calls[0][0] as ExerciseSet).exercises).toEqual([
      { id: 'ex_p', name: 'Plank', description: own.text.short, muscles: own.muscles, userExerciseId: own.id },
    ]);
  });
});
