// The views a person opens after the start, each in its own chunk (see lazyView).
import { h } from 'preact';
import { lazyView, preloadAfterFirstFrame } from './lazyView';
import type { SetEditorSlotProps } from './sets/SetEditorSlot';

export const SetEditorSlot = lazyView(() =>
  Promise.all([import('./sets/SetEditorSlot'), import('./detail/ExerciseDetail')]).then(
    ([slot, detail]) =>
      (props: Omit<SetEditorSlotProps, 'ExerciseDetail'>) =>
        h(slot.SetEditorSlot, { ...props, ExerciseDetail: detail.ExerciseDetail }),
  ),
);

export const ExerciseInfoDialog = lazyView(() => import('./detail/ExerciseInfoDialog').then((m) => m.ExerciseInfoDialog));

export const ProgressDialog = lazyView(() => import('./progress/ProgressDialog').then((m) => m.ProgressDialog));

export const UpdateBanner = lazyView(() => import('../update/UpdateBanner').then((m) => m.UpdateBanner));

/** Called once the main screen is up: the chunks arrive before anyone reaches for them. */
export const preloadLaterViews = () => preloadAfterFirstFrame([SetEditorSlot, ExerciseInfoDialog, ProgressDialog, UpdateBanner]);
