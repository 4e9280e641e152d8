// The preview page: what its address asks for, and how it is drawn.
//
// Address: theme=auto|light|dark, lang=<language code>, view=screen|gallery|dialog; for the
// screen and the dialogs phase=<timer phase>, perBreak=1|3, banners=0, chooser=1, settings=1;
// for a dialog dialog=set-editor|info|catalog|catalog-card|exercise-editor.

import { render } from 'preact';
import { catalogTranslations } from '../../catalog';
import { loadLanguage } from '../../languagePacks/load';
import { initI18n, setLanguage, setLanguageLoader } from '../../store/i18n';
import { supportedLanguages } from '../../store/languages';
import { THEME_CHOICES, TIMER_PHASES, type ThemeChoice, type TimerPhase } from '../../store/records';
import { applyTheme } from '../../store/theme';
import { DIALOGS, DialogView, type DialogName } from './Dialogs';
import { Gallery } from './Gallery';
import { previewStore, sampleSettings } from './sample';
import { playScene } from './scenes';
import { Screen } from './Screen';

export interface PreviewOptions {
  view: 'screen' | 'gallery' | 'dialog';
  theme: ThemeChoice;
  language: string;
  phase: TimerPhase;
  perBreak: number;
  banners: boolean;
  chooserOpen: boolean;
  settingsOpen: boolean;
  dialog: DialogName;
}

function oneOf<T extends string>(value: string | null, choices: readonly T[], fallback: T): T {
  return choices.find((choice) => choice === value) ?? fallback;
}

export function previewOptions(query: URLSearchParams): PreviewOptions {
  return {
    view: oneOf(query.get('view'), ['screen', 'gallery', 'dialog'], 'screen'),
    theme: oneOf(query.get('theme'), THEME_CHOICES, 'auto'),
    language: oneOf(query.get('lang'), supportedLanguages.map((language) => language.code), 'en'),
    phase: oneOf(query.get('phase'), TIMER_PHASES, 'alert'),
    perBreak: query.get('perBreak') === '3' ? 3 : 1,
    banners: query.get('banners') !== '0',
    chooserOpen: query.get('chooser') === '1',
    settingsOpen: query.get('settings') === '1',
    dialog: oneOf(query.get('dialog'), DIALOGS, 'info'),
  };
}

export function Preview({ options }: { options: PreviewOptions }) {
  if (options.view === 'gallery') return <Gallery />;
  return (
    <>
      <Screen options={options} />
      {options.view === 'dialog' && <DialogView name={options.dialog} />}
    </>
  );
}

/** Draws the preview into `root` in the language, theme and state the options ask for. */
export async function showPreview(root: HTMLElement, options: PreviewOptions): Promise<void> {
  setLanguageLoader(loadLanguage);
  await loadLanguage(options.language);
  initI18n({ exercises: catalogTranslations(), store: previewStore, preferredLanguages: [options.language] });
  setLanguage(options.language);
  // The screen's settings hook reads them and keeps the theme as the application does; the
  // gallery has no settings, so the theme is applied here too.
  previewStore.saveSettings({ ...sampleSettings(options.perBreak), theme: options.theme });
  applyTheme(options.theme);
  render(<Preview options={options} />, root);
  await playScene(options);
}
