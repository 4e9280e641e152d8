import { render } from 'preact';
import './screens/fonts.css';
import './store/theme.css';
import './screens/style.css';
import { catalogTranslations } from './catalog';
import { osName } from './host';
import { initI18n } from './store/i18n';
import { loadSettings } from './store/localStore';
import { applyTheme } from './store/theme';
import { App } from './screens/App';

// Theme and language are settled before the first render, so the first frame is already right.
applyTheme(loadSettings().theme);
initI18n({ exercises: catalogTranslations(), osName });

const root = document.getElementById('root');
if (root) render(<App />, root);
