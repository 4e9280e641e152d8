// Style preview: the main screen, every component and the dialogs, drawn with the
// interface's own style sheet and the classes the views use. Not part of the product.
//
// Query: theme=light|dark, lang=en|ru, view=screen|gallery|dialog, and for the screen
// phase=<phase>, perBreak=1|3, banners=0, chooser=1, settings=1; for a dialog
// dialog=set-editor|info|catalog|catalog-card|exercise-editor.

import { render } from 'preact';
import '../../screens/fonts.css';
import '../../store/theme.css';
import '../../screens/style.css';
import './preview.css';
import { catalogTranslations } from '../../catalog';
import { initI18n, setLanguage } from '../../store/i18n';
import { DialogView, type DialogName } from './Dialogs';
import { Gallery } from './Gallery';
import { Screen } from './Screen';
import type { Phase } from './parts';

const PHASES: readonly Phase[] = ['idle', 'working', 'snoozed', 'alert', 'exercising', 'back'];
const DIALOGS: readonly DialogName[] = ['set-editor', 'info', 'catalog', 'catalog-card', 'exercise-editor'];

function oneOf<T extends string>(value: string | null, choices: readonly T[], fallback: T): T {
  return choices.find((choice) => choice === value) ?? fallback;
}

const params = new URLSearchParams(location.search);
const theme = params.get('theme');
if (theme === 'dark' || theme === 'light') document.documentElement.dataset.theme = theme;

initI18n({ exercises: catalogTranslations(), preferredLanguages: ['en'] });
setLanguage(oneOf(params.get('lang'), ['en', 'ru'], 'en'));

const view = oneOf(params.get('view'), ['screen', 'gallery', 'dialog'], 'screen');
const options = {
  phase: oneOf(params.get('phase'), PHASES, 'alert'),
  perBreak: params.get('perBreak') === '3' ? 3 : 1,
  banners: params.get('banners') !== '0',
  chooserOpen: params.get('chooser') === '1',
  settingsOpen: params.get('settings') === '1',
};

const root = document.getElementById('root');
if (root) {
  render(
    view === 'gallery' ? (
      <Gallery />
    ) : (
      <>
        <Screen options={options} />
        {view === 'dialog' && <DialogView name={oneOf(params.get('dialog'), DIALOGS, 'info')} />}
      </>
    ),
    root,
  );
  // The render command waits for the fonts and this mark before taking pictures.
  void document.fonts.ready.then(() => {
    document.body.dataset.ready = 'true';
  });
}
