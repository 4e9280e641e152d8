import { useEffect, useState } from 'preact/hooks';
import { currentLanguage, subscribeLanguage } from './i18n';

/**
 * The active language code; the calling view renders again on every change.
 * Used at the root of the view tree, it redraws every text at once.
 */
export function useLanguage(): string {
  const [code, setCode] = useState(currentLanguage);
  useEffect(() => {
    setCode(currentLanguage());
    return subscribeLanguage(setCode);
  }, []);
  return code;
}
