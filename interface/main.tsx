import { render } from 'preact';
import './screens/fonts.css';
import './store/theme.css';
import './screens/style.css';
import { catalogTranslations } from './catalog';
import { initI18n } from './store/i18n';
import { loadSettings } from './store/localStore';
import { applyTheme } from './store/theme';
import { BrandView } from './screens/BrandView';

// Theme and language are settled before the first render, so the first frame is already right.
applyTheme(loadSettings().theme);
initI18n({ exercises: catalogTranslations() });

const root = document.getElementById('root');
if (root) render(<BrandView />, root);
