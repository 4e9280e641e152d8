// The dialogs, each the application's own view opened on the sample data: the set editor on a
// copy of a preset, the exercise information, the catalog browser and the exercise editor.

import { ExerciseEditor } from '../../screens/catalog/ExerciseEditor';
import { CatalogBrowser } from '../../screens/catalog/CatalogBrowser';
import { ExerciseDetail } from '../../screens/detail/ExerciseDetail';
import { ExerciseInfoDialog } from '../../screens/detail/ExerciseInfoDialog';
import { SetEditor } from '../../screens/sets/SetEditor';
import { resolveGroup } from '../../engine/rotationItems';
import { previewUserExercises, sampleCatalogExercise, sampleSetCopy, SAMPLE_SETS, SAMPLE_USER_EXERCISES } from './sample';

export const DIALOGS = ['set-editor', 'info', 'catalog', 'catalog-card', 'exercise-editor'] as const;
export type DialogName = (typeof DIALOGS)[number];

const nothing = () => {};

function InfoDialog() {
  const item = resolveGroup('back_day', SAMPLE_SETS, SAMPLE_USER_EXERCISES).items.find((entry) => entry.id === 'standing_cat_cow');
  if (!item) throw new Error('the back preset has no cat-cow');
  return <ExerciseInfoDialog item={item} figure="m" userExercises={SAMPLE_USER_EXERCISES} onClose={nothing} />;
}

export function DialogView({ name }: { name: DialogName }) {
  switch (name) {
    case 'set-editor':
      return (
        <SetEditor
          mode="copy"
          initialSet={sampleSetCopy()}
          figure="m"
          onSave={nothing}
          onClose={nothing}
          ExerciseDetail={ExerciseDetail}
          store={previewUserExercises}
        />
      );
    case 'info':
      return <InfoDialog />;
    case 'catalog':
    case 'catalog-card':
      return <CatalogBrowser figure="m" onPick={nothing} onClose={nothing} ExerciseDetail={ExerciseDetail} store={previewUserExercises} />;
    case 'exercise-editor':
      return (
        <ExerciseEditor
          source={{ kind: 'catalog', exercise: sampleCatalogExercise('plank') }}
          figure="m"
          onSaved={nothing}
          onDeleted={nothing}
          onClose={nothing}
          store={previewUserExercises}
        />
      );
  }
}
