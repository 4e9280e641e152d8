// The exercise information dialog opened from today's list and the stage card.
import { useId } from 'preact/hooks';
import type { RotationItem } from '../../engine';
import { currentLanguage, translate } from '../../store/i18n';
import type { Figure, UserExercise } from '../../store/records';
import { ModalDialog } from '../common/ModalDialog';
import { ExerciseDetail } from './ExerciseDetail';
import { infoContent } from './infoContent';

export interface ExerciseInfoDialogProps {
  item: RotationItem;
  figure: Figure;
  userExercises: readonly UserExercise[];
  onClose: () => void;
}

export function ExerciseInfoDialog({ item, figure, userExercises, onClose }: ExerciseInfoDialogProps) {
  const titleId = useId();
  const content = infoContent(item, userExercises, currentLanguage());
  return (
    <ModalDialog class="modal exercise-info" labelledBy={titleId} onClose={onClose} restoreFocus>
      {/* Focusable, so the keyboard can scroll a long description; it takes the focus on
          opening, and is read as a region named by the exercise. */}
      <div class="catalog-card-scroll" tabIndex={0} role="region" aria-labelledby={titleId}>
        <ExerciseDetail figure={figure} titleId={titleId} {...content} />
      </div>
      <button type="button" class="icon-btn close-btn exercise-info-close" aria-label={translate('catalog.close')} onClick={onClose}>
        ×
      </button>
    </ModalDialog>
  );
}
