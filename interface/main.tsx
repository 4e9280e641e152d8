// First: asks for the chosen language's chunk before the rest of the script is evaluated.
import { startLanguageLoaded } from './languagePacks/startLanguagePack';
import { startFontFacesReady } from './screens/startFontFaces';
import { render } from 'preact';
import './store/theme.css';
import './screens/style.css';
import { catalogTranslations } from './catalog';
import { osName } from './host';
import { loadLanguage } from './languagePacks/load';
import { initI18n, setLanguageLoader } from './store/i18n';
import { loadSettings } from './store/localStore';
import { applyTheme } from './store/theme';
import { App } from './screens/App';
import { preloadLaterViews } from './screens/laterViews';

// Theme, language and faces are settled before the first render, so the first frame is already
// right: the chosen language's pack is loaded first (English's summaries, the fallback, are part
// of this script; every language's instructions come after the first frame).
applyTheme(loadSettings().theme);
setLanguageLoader(loadLanguage);

function start(): void {
  initI18n({ exercises: catalogTranslations(), osName });
  const root = document.getElementById('root');
  if (root) render(<App />, root);
  preloadLaterViews();
}

Promise.all([startLanguageLoaded, startFontFacesReady]).then(start, start);
