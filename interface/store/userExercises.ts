// The user's own exercises: one in-memory list, read from the store once and
// from then on the truth. Every change makes a new list, writes it through and
// tells every listener, so every open view shows it at once.
import { useEffect, useState } from 'preact/hooks';
import { localStore, type LocalStore } from './localStore';
import { PersistedList } from './persistedList';
import type { UserExercise } from './records';

export type UserExercisesListener = (exercises: readonly UserExercise[]) => void;

export class UserExerciseStore {
  private readonly list: PersistedList<UserExercise>;
  private readonly listeners = new Set<UserExercisesListener>();

  constructor(store: LocalStore) {
    // Read lazily so that merely importing the module touches no storage.
    this.list = new PersistedList(store.loadUserExercises, store.saveUserExercises);
  }

  readonly getUserExercises = (): readonly UserExercise[] => this.list.current();

  /** Returns the operation that removes the listener. */
  readonly subscribeUserExercises = (listener: UserExercisesListener): (() => void) => {
    // A wrapper per call, so subscribing one function twice gives two independent subscriptions.
    const entry: UserExercisesListener = (exercises) => listener(exercises);
    this.listeners.add(entry);
    return () => {
      this.listeners.delete(entry);
    };
  };

  /** A new id goes first (newest first); a known id is replaced where it stands. */
  readonly upsertUserExercise = (exercise: UserExercise): void => {
    this.change((current) => {
      const known = current.some((stored) => stored.id === exercise.id);
      return known ? current.map((stored) => (stored.id === exercise.id ? exercise : stored)) : [exercise, ...current];
    });
  };

  readonly deleteUserExercise = (id: string): void => {
    this.change((current) => current.filter((stored) => stored.id !== id));
  };

  private change(build: (current: readonly UserExercise[]) => UserExercise[]): void {
    const list = this.list.update(build);
    for (const listener of [...this.listeners]) listener(list);
  }
}

/** The store of the running interface. */
export const userExerciseStore = new UserExerciseStore(localStore);

export const { getUserExercises, subscribeUserExercises, upsertUserExercise, deleteUserExercise } =
  userExerciseStore;

/** The current list; the calling view renders again on every change. */
export function useUserExercises(store: UserExerciseStore = userExerciseStore): readonly UserExercise[] {
  const [list, setList] = useState(store.getUserExercises);
  useEffect(() => {
    // A change between the first render and this effect would otherwise be missed.
    setList(store.getUserExercises());
    return store.subscribeUserExercises(setList);
  }, [store]);
  return list;
}
