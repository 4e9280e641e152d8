import type { Figure } from '../../store/records';
import type { UserExerciseStore } from '../../store/userExercises';
import type { ExerciseDetailView } from '../catalog/exerciseDetailProps';
import { SetEditor } from './SetEditor';
import { setEditorKey, type SetEditorControl } from './setEditorControl';

export interface SetEditorSlotProps {
  control: SetEditorControl;
  figure: Figure;
  ExerciseDetail: ExerciseDetailView;
  store?: UserExerciseStore;
}

/** The chooser's button: where the focus goes when the editor's opener went with a deleted set. */
const chooserButton = () => document.querySelector<HTMLElement>('.group-select .select-button');

/** The set editor while the control has one open, made afresh for every new mode or set. */
export function SetEditorSlot({ control, figure, ExerciseDetail, store }: SetEditorSlotProps) {
  const { request } = control;
  if (!request) return null;
  return (
    <SetEditor
      key={setEditorKey(request)}
      mode={request.mode}
      initialSet={request.initial}
      figure={figure}
      onSave={control.save}
      onDelete={request.mode === 'edit' ? control.remove : undefined}
      onClose={control.close}
      fallbackFocus={chooserButton}
      ExerciseDetail={ExerciseDetail}
      store={store}
    />
  );
}
