import { h, render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { LocalStore, STORE_KEYS } from '../../store/localStore';
import type { UserExercise } from '../../store/records';
import { UserExerciseStore, useUserExercises } from '../../store/userExercises';
import { FullStorage, MemoryStorage } from './fakeStorage';

const T0 = '2024-03-01T09:00:00.000Z';

function exercise(id: string, name = id): UserExercise {
  return {
    id,
    areas: ['core'],
    kinds: ['strength'],
    equipment: ['none'],
    muscles: { view: 'front', main: ['abs'] },
    text: { name, short: '', setup: '', steps: [], breathing: '', mistakes: [] },
    createdAt: T0,
    updatedAt: T0,
  };
}

function storeWith(list: UserExercise[] = [], storage = new MemoryStorage()) {
  storage.setItem(STORE_KEYS.userExercises, JSON.stringify(list));
  return { storage, store: new UserExerciseStore(new LocalStore(storage)) };
}

const names = (list: readonly UserExercise[]) => list.map((e) => e.text.name);
const stored = (storage: MemoryStorage) => JSON.parse(storage.getItem(STORE_KEYS.userExercises) ?? 'null') as UserExercise[];

describe('UserExerciseStore', () => {
  it('puts a new id first and replaces a known id where it stands', () => {
    const { store, storage } = storeWith([exercise('ux_a'), exercise('ux_b')]);
    store.upsertUserExercise(exercise('ux_c'));
    expect(names(store.getUserExercises())).toEqual(['ux_c', 'ux_a', 'ux_b']);
    store.upsertUserExercise(exercise('ux_a', 'Renamed'));
    expect(names(store.getUserExercises())).toEqual(['ux_c', 'Renamed', 'ux_b']);
    expect(stored(storage)).toEqual(store.getUserExercises());
  });

  it('deletes by id and leaves the list alone for an unknown id', () => {
    const { store, storage } = storeWith([exercise('ux_a'), exercise('ux_b')]);
    store.deleteUserExercise('ux_a');
    store.deleteUserExercise('ux_missing');
    expect(names(store.getUserExercises())).toEqual(['ux_b']);
    expect(names(stored(storage))).toEqual(['ux_b']);
  });

  it('makes a new list on every change and leaves the old one as it was', () => {
    const { store } = storeWith([exercise('ux_a')]);
    const before = store.getUserExercises();
    store.upsertUserExercise(exercise('ux_b'));
    expect(store.getUserExercises()).not.toBe(before);
    expect(names(before)).toEqual(['ux_a']);
  });

  it('reads the store once and is the truth from then on', () => {
    const { store, storage } = storeWith([exercise('ux_a')]);
    expect(names(store.getUserExercises())).toEqual(['ux_a']);
    storage.setItem(STORE_KEYS.userExercises, JSON.stringify([exercise('ux_elsewhere')]));
    expect(names(store.getUserExercises())).toEqual(['ux_a']);
  });

  it('goes on in memory when the write fails', () => {
    const storage = new FullStorage({ [STORE_KEYS.userExercises]: JSON.stringify([exercise('ux_a')]) });
    const store = new UserExerciseStore(new LocalStore(storage));
    store.upsertUserExercise(exercise('ux_b'));
    expect(names(store.getUserExercises())).toEqual(['ux_b', 'ux_a']);
  });

  it('tells every listener after the list is written, until it unsubscribes', () => {
    const { store, storage } = storeWith();
    const seen: string[][] = [];
    const first = vi.fn((list: readonly UserExercise[]) => seen.push([...names(list), ...names(stored(storage))]));
    const second = vi.fn();
    const stopFirst = store.subscribeUserExercises(first);
    store.subscribeUserExercises(second);
    store.upsertUserExercise(exercise('ux_a'));
    stopFirst();
    store.deleteUserExercise('ux_a');
    expect(seen).toEqual([['ux_a', 'ux_a']]);
    expect(second).toHaveBeenCalledTimes(2);
    expect(second).toHaveBeenLastCalledWith([]);
  });

  it('keeps two subscriptions of one function apart', () => {
    const { store } = storeWith();
    const listener = vi.fn();
    const stop = store.subscribeUserExercises(listener);
    store.subscribeUserExercises(listener);
    stop();
    store.upsertUserExercise(exercise('ux_a'));
    expect(listener).toHaveBeenCalledTimes(1);
  });
});

describe('useUserExercises', () => {
  const host = document.createElement('div');
  afterEach(() => render(null, host));

  function Names({ store }: { store: UserExerciseStore }) {
    return h('p', null, names(useUserExercises(store)).join(','));
  }

  it('renders every open view again on a change', () => {
    const { store } = storeWith([exercise('ux_a')]);
    act(() => render(h('div', null, h(Names, { store }), h(Names, { store })), host));
    expect([...host.querySelectorAll('p')].map((p) => p.textContent)).toEqual(['ux_a', 'ux_a']);
    act(() => store.upsertUserExercise(exercise('ux_b')));
    expect([...host.querySelectorAll('p')].map((p) => p.textContent)).toEqual(['ux_b,ux_a', 'ux_b,ux_a']);
  });

  it('stops listening when the view goes away', () => {
    const { store } = storeWith();
    const unsubscribe = vi.fn();
    vi.spyOn(store, 'subscribeUserExercises').mockReturnValue(unsubscribe);
    act(() => render(h(Names, { store }), host));
    act(() => render(null, host));
    expect(unsubscribe).toHaveBeenCalledTimes(1);
  });
});
