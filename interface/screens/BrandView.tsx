import { translate } from '../store/i18n';
import { useLanguage } from '../store/useLanguage';

/** First view of the interface: the brand alone, until the main screen takes its place. */
export function BrandView() {
  useLanguage();
  return (
    <div class="app">
      <header class="header">
        <div class="brand">
          <img class="brand-mark" src="/icon-192.png" alt="" width={44} height={44} />
          <div>
            <h1 class="brand-name">{translate('app.title')}</h1>
            <p class="brand-tagline">{translate('app.tagline')}</p>
          </div>
        </div>
      </header>
    </div>
  );
}
