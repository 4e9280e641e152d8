// The header: the brand on the left; the progress button, the theme and language switches on the right.
import { translate } from '../../store/i18n';
import type { LanguageCode } from '../../store/languages';
import { THEME_CHOICES, type ThemeChoice } from '../../store/records';
import { AutoIcon, ChartIcon, MoonIcon, SunIcon } from '../common/icons';
import { LanguageMenu } from './LanguageMenu';

const THEME_ICONS = { auto: AutoIcon, light: SunIcon, dark: MoonIcon } as const;

export interface HeaderProps {
  theme: string;
  language: LanguageCode;
  onTheme: (theme: ThemeChoice) => void;
  onLanguage: (code: LanguageCode) => void;
  onProgress: () => void;
}

function ThemeSwitch({ theme, onTheme }: Pick<HeaderProps, 'theme' | 'onTheme'>) {
  return (
    <div class="lang-switch theme-switch" role="group" aria-label={translate('theme.label')}>
      {THEME_CHOICES.map((choice) => {
        const ThemeIcon = THEME_ICONS[choice];
        const label = translate(`theme.${choice}`);
        return (
          <button
            key={choice}
            type="button"
            class={choice === theme ? 'active' : undefined}
            aria-pressed={choice === theme}
            aria-label={label}
            data-tip={label}
            onClick={() => onTheme(choice)}
          >
            <ThemeIcon />
          </button>
        );
      })}
    </div>
  );
}

export function Header({ theme, language, onTheme, onLanguage, onProgress }: HeaderProps) {
  const progress = translate('progress.open');
  return (
    <header class="header">
      <div class="brand">
        <img class="brand-mark" src="/icon-192.png" alt="" aria-hidden="true" width={44} height={44} />
        <div>
          <h1 class="brand-name">{translate('app.title')}</h1>
          <p class="brand-tagline">{translate('app.tagline')}</p>
        </div>
      </div>
      <div class="header-actions">
        <button type="button" class="icon-btn progress-btn" aria-label={progress} data-tip={progress} onClick={onProgress}>
          <ChartIcon />
        </button>
        <ThemeSwitch theme={theme} onTheme={onTheme} />
        <LanguageMenu language={language} onLanguage={onLanguage} />
      </div>
    </header>
  );
}
