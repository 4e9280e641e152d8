// The rotation as the main screen uses it: its published values, its actions,
// and the controller itself for the break timer's responses.
import { useEffect, useReducer, useRef, useState } from 'preact/hooks';
import type { ExerciseSet, UserExercise } from '../store/records';
import { useLanguage } from '../store/useLanguage';
import { Rotation, type RotationStore, type RotationView } from './rotation';

export interface UseRotationOptions {
  /** The `group` of the settings. */
  groupId: string;
  sets: readonly ExerciseSet[];
  userExercises: readonly UserExercise[];
  /** The rotation switched the group (choose group, a saved or deleted set): store it in the settings. */
  onGroupChange: (groupId: string) => void;
  /** A new day began: close the restart confirmation. */
  onNewDay?: () => void;
  store?: RotationStore;
}

export interface RotationHandle extends RotationView {
  exerciseDone: () => void;
  chooseGroup: (groupId: string) => void;
  setSaved: (set: ExerciseSet, sets: readonly ExerciseSet[]) => void;
  setDeleted: (id: string, sets: readonly ExerciseSet[]) => void;
  restartSeries: () => void;
  /** The live controller; `useBreakTimer` reads the current exercise and count from it. */
  controller: Rotation;
}

export function useRotation({ groupId, sets, userExercises, onGroupChange, onNewDay, store }: UseRotationOptions): RotationHandle {
  const language = useLanguage();
  const sources = { groupId, sets, userExercises, language };
  const handlers = useRef({ onGroupChange, onNewDay });
  handlers.current = { onGroupChange, onNewDay };
  const [rotation] = useState(
    () =>
      new Rotation({
        sources,
        store,
        onGroupChange: (id) => handlers.current.onGroupChange(id),
        onNewDay: () => handlers.current.onNewDay?.(),
      }),
  );
  // Only marks the list for rebuilding; nothing is written or announced here.
  rotation.setSources(sources);
  const [, redraw] = useReducer((n: number) => n + 1, 0);

  useEffect(() => {
    const unsubscribe = rotation.subscribe(() => redraw(0));
    const stopDayCheck = rotation.start();
    return () => {
      unsubscribe();
      stopDayCheck();
    };
  }, [rotation]);

  const view = rotation.view();
  // The group, the sets or the language may have changed the current exercise.
  useEffect(() => rotation.saveCurrent(), [rotation, view.current.id]);

  return {
    ...view,
    exerciseDone: rotation.exerciseDone,
    chooseGroup: rotation.chooseGroup,
    setSaved: rotation.setSaved,
    setDeleted: rotation.setDeleted,
    restartSeries: rotation.restartSeries,
    controller: rotation,
  };
}
