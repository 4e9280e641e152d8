import { h } from 'preact';
import type { ExerciseDetailProps } from '../../../screens/catalog/exerciseDetailProps';
import { LocalStore } from '../../../store/localStore';
import type { UserExercise } from '../../../store/records';
import { UserExerciseStore } from '../../../store/userExercises';
import { MemoryStorage } from '../../store/fakeStorage';

/** Stands in for the main screen's exercise detail: the name, and the own tag. */
export function DetailStub(props: ExerciseDetailProps) {
  return h('div', { class: 'detail-stub' }, h('h3', { id: props.titleId }, props.text.name), props.own ? ' (own)' : '');
}

export function userExercisesIn(list: UserExercise[] = []): UserExerciseStore {
  const storage = new MemoryStorage({ 'zt.userExercises': JSON.stringify(list) });
  return new UserExerciseStore(new LocalStore(storage));
}
