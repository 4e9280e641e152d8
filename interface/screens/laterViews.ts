// The views a person opens after the start, each in its own chunk (see lazyView).
import { h } from 'preact';
import { catalogLanguages } from '../catalog/records';
import { loadLanguage } from '../languagePacks/load';
import { resolvedLanguage } from '../store/i18n';
import { lazyView, preloadAfterFirstFrame } from './lazyView';
import type { SetEditorSlotProps } from './sets/SetEditorSlot';

// An exercise's detail and editor show its instructions, which the start leaves out: these views
// are ready once the instructions of the current language, and of every language the start
// loaded (one chosen again later finds its table and asks for nothing), are in too. A language
// first chosen later brings its own.
const withInstructions = <T>(view: Promise<T>): Promise<T> =>
  Promise.all([view, loadLanguage(resolvedLanguage()), ...catalogLanguages().map(loadLanguage)]).then(([loaded]) => loaded);

export const SetEditorSlot = lazyView(() =>
  withInstructions(Promise.all([import('./sets/SetEditorSlot'), import('./detail/ExerciseDetail')])).then(
    ([slot, detail]) =>
      (props: Omit<SetEditorSlotProps, 'ExerciseDetail'>) =>
        h(slot.SetEditorSlot, { ...props, ExerciseDetail: detail.ExerciseDetail }),
  ),
);

export const ExerciseInfoDialog = lazyView(() =>
  withInstructions(import('./detail/ExerciseInfoDialog')).then((m) => m.ExerciseInfoDialog),
);

export const ProgressDialog = lazyView(() => import('./progress/ProgressDialog').then((m) => m.ProgressDialog));

export const UpdateBanner = lazyView(() => import('../update/UpdateBanner').then((m) => m.UpdateBanner));

/** Called once the main screen is up: the chunks arrive before anyone reaches for them. */
export const preloadLaterViews = () => preloadAfterFirstFrame([SetEditorSlot, ExerciseInfoDialog, ProgressDialog, UpdateBanner]);
