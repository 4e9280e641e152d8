import { osName as detectedOsName } from '../host';
import { translate } from '../store/i18n';
import { useLanguage } from '../store/useLanguage';
import { actionLabelKeys, bannerTextKey, hasAction } from './bannerContent';
import { DownloadIcon } from './DownloadIcon';
import { useUpdateBanner, type UpdateBannerDependencies } from './useUpdateBanner';

export interface UpdateBannerProps extends UpdateBannerDependencies {
  /** Picks the download button's variant on the mobile host; defaults to the detected system. */
  osName?: string;
}

/**
 * The offer of a newer version, under the main screen's header. It checks when
 * first shown and every 6 hours, and draws nothing while there is no offer.
 * Every prop is optional: they replace the real check, store and page in tests.
 */
export function UpdateBanner({ osName, ...dependencies }: UpdateBannerProps) {
  useLanguage();
  const { offer, installing, failed, press, close } = useUpdateBanner(dependencies);
  if (!offer) return null;
  const closeLabel = translate('update.close');
  return (
    <div class="notify-banner update-banner" role="status">
      <DownloadIcon />
      <p>{translate(bannerTextKey(offer, failed))}</p>
      {hasAction(offer) && (
        <button type="button" class="btn btn-primary btn-small" disabled={installing} onClick={() => void press()}>
          {translate(actionLabelKeys(offer, installing, osName ?? detectedOsName()))}
        </button>
      )}
      {!installing && (
        <button type="button" class="update-close" aria-label={closeLabel} data-tip={closeLabel} onClick={close}>
          ×
        </button>
      )}
    </div>
  );
}
