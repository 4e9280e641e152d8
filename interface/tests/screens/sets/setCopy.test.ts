import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { h } from 'preact';
import { findExerciseById, presetGroup } from '../../../catalog';
import { copyOfGroup } from '../../../screens/sets/setCopy';
import {
  afterSetSaved,
  groupAfterSetDeleted,
  useSetEditorControl,
  type SetEditorControl,
  type SetEditorControlDeps,
} from '../../../screens/sets/setEditorControl';
import { LocalStore, STORE_KEYS } from '../../../store/localStore';
import type { ExerciseSet } from '../../../store/records';
import { MemoryStorage } from '../../store/fakeStorage';
import { mount, rerender, startEnglish, unmountAll } from '../editorHarness';
import { act } from 'preact/test-utils';

beforeAll(() => startEnglish());
afterEach(unmountAll);

const NOW = '2024-05-02T10:00:00.000Z';
const CREATED = '2024-01-10T08:00:00.000Z';

const ownSet: ExerciseSet = {
  id: 'set_own',
  name: 'Desk',
  description: 'Between calls',
  badge: { color: 'violet' },
  exercises: [
    { id: 'ex_a', name: 'Squats', description: 'Sit back', catalogId: 'squats', muscles: { view: 'front', main: ['quads'] } },
    { id: 'ex_b', name: 'Hops', description: '' },
  ],
  createdAt: CREATED,
  updatedAt: CREATED,
};

describe('copying a group', () => {
  it('copies "Back, all day" with its name, teal, 3 per break and 24 entries with fresh ex_ ids', () => {
    const copy = copyOfGroup('back_day', [], { now: NOW });
    const members = presetGroup('back_day')?.members ?? [];
    expect(copy).toMatchObject({ id: '', name: 'Back, all day (copy)', description: '', color: 'teal', perBreak: 3 });
    expect(copy?.createdAt).toBe(NOW);
    expect(copy?.updatedAt).toBe(NOW);
    expect(copy?.exercises).toHaveLength(24);
    expect(copy?.exercises.every((entry) => /^ex_[0-9a-f-]{36}$/.test(entry.id))).toBe(true);
    expect(new Set(copy?.exercises.map((entry) => entry.id)).size).toBe(24);
    expect(copy?.exercises.map((entry) => entry.catalogId)).toEqual(members);
    expect(copy?.exercises[0]).toMatchObject({
      name: 'Standing back extensions',
      muscles: findExerciseById(members[0])?.muscles,
    });
  });

  it('copies an own set with its colour read through the old badge and every entry renumbered', () => {
    let n = 0;
    const copy = copyOfGroup('set_own', [ownSet], { now: NOW, newEntryId: () => `ex_new${++n}` });
    expect(copy).toEqual({
      id: '',
      name: 'Desk (copy)',
      description: 'Between calls',
      color: 'violet',
      perBreak: 1,
      exercises: [
        { ...ownSet.exercises[0], id: 'ex_new1' },
        { ...ownSet.exercises[1], id: 'ex_new2' },
      ],
      createdAt: NOW,
      updatedAt: NOW,
    });
  });

  it('finds nothing to copy for an unknown id', () => {
    expect(copyOfGroup('set_gone', [ownSet])).toBeNull();
  });
});

describe('after saving and deleting', () => {
  it('makes a saved set the current group unless it already is', () => {
    expect(afterSetSaved(ownSet, 'warmup')).toEqual({ kind: 'choose', groupId: 'set_own' });
    expect(afterSetSaved(ownSet, 'set_own')).toEqual({ kind: 'currentChanged', set: ownSet });
  });

  it('falls back to the light warm-up only when the current set is deleted', () => {
    expect(groupAfterSetDeleted('set_own', 'set_own')).toBe('warmup');
    expect(groupAfterSetDeleted('set_own', 'strength')).toBeNull();
  });
});

describe('the editor control', () => {
  function setUp(currentGroup: string, sets: ExerciseSet[] = [ownSet]) {
    const storage = new MemoryStorage({ [STORE_KEYS.customSets]: JSON.stringify(sets) });
    const store = new LocalStore(storage);
    const spies = { onSetsChange: vi.fn(), chooseGroup: vi.fn(), onCurrentSetSaved: vi.fn() };
    const deps: SetEditorControlDeps = { sets, currentGroup, store, ...spies };
    const seen: { control?: SetEditorControl } = {};
    function Probe(props: { deps: SetEditorControlDeps }) {
      seen.control = useSetEditorControl(props.deps);
      return null;
    }
    const root = mount(h(Probe, { deps }));
    const control = () => {
      if (!seen.control) throw new Error('not rendered');
      return seen.control;
    };
    const run = (action: (control: SetEditorControl) => void) => act(() => action(control()));
    const stored = () => JSON.parse(storage.getItem(STORE_KEYS.customSets) ?? '[]') as ExerciseSet[];
    return { root, control, run, stored, storage, spies, rerender: () => rerender(root, h(Probe, { deps })) };
  }

  it('opens create, edit of an own set and copy; an unknown id opens nothing', () => {
    const { control, run } = setUp('warmup');
    run((c) => c.openEdit('strength'));
    expect(control().request).toBeNull();
    run((c) => c.openEdit('set_own'));
    expect(control().request).toEqual({ mode: 'edit', initial: ownSet });
    run((c) => c.openCopy('neck_day'));
    expect(control().request).toMatchObject({ mode: 'copy', initial: { name: 'Neck and shoulders, all day (copy)' } });
    run((c) => c.openCreate());
    expect(control().request).toEqual({ mode: 'create', initial: null });
  });

  it('stores nothing for a copy until it is saved, then stores it and chooses it', () => {
    const { control, run, stored, storage, spies } = setUp('warmup');
    run((c) => c.openCopy('back_day'));
    expect(storage.writes.get(STORE_KEYS.customSets)).toBeUndefined();
    const saved = { ...(control().request?.initial as ExerciseSet), id: 'set_copy' };
    run((c) => c.save(saved));
    expect(stored().map((set) => set.id)).toEqual(['set_own', 'set_copy']);
    expect(spies.onSetsChange).toHaveBeenCalledWith(stored());
    expect(spies.chooseGroup).toHaveBeenCalledWith('set_copy');
    expect(spies.onCurrentSetSaved).not.toHaveBeenCalled();
    expect(control().request).toBeNull();
  });

  it('keeps the current set current when it is saved, and tells the rotation', () => {
    const { run, spies } = setUp('set_own');
    const changed = { ...ownSet, name: 'Desk 2' };
    run((c) => c.openEdit('set_own'));
    run((c) => c.save(changed));
    expect(spies.chooseGroup).not.toHaveBeenCalled();
    expect(spies.onCurrentSetSaved).toHaveBeenCalledWith(changed);
  });

  it('deletes the edited set; the current one gives way to the light warm-up', () => {
    const current = setUp('set_own');
    current.run((c) => c.openEdit('set_own'));
    current.run((c) => c.remove());
    expect(current.stored()).toEqual([]);
    expect(current.spies.onSetsChange).toHaveBeenCalledWith([]);
    expect(current.spies.chooseGroup).toHaveBeenCalledWith('warmup');
    expect(current.control().request).toBeNull();
    unmountAll();

    const other = setUp('strength');
    other.run((c) => c.openEdit('set_own'));
    other.run((c) => c.remove());
    expect(other.stored()).toEqual([]);
    expect(other.spies.chooseGroup).not.toHaveBeenCalled();
  });
});
