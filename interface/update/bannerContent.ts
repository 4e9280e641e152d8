// Which texts the update banner shows, as translation keys.
import type { UpdateOffer } from './updateOffer';

/** How often the banner checks again while it is shown: every 6 hours. */
export const UPDATE_CHECK_INTERVAL_MS = 6 * 60 * 60 * 1000;

export function bannerTextKey(offer: UpdateOffer, failed: boolean): string {
  if (failed) return 'update.failed';
  if (offer.kind === 'managed') return 'update.textManaged';
  return offer.kind === 'reload' ? 'update.textSite' : 'update.text';
}

/** Whether the banner has an action button: not when the package manager brings the update. */
export function hasAction(offer: UpdateOffer): boolean {
  return offer.kind !== 'managed';
}

/** The action button's label keys, first existing wins. */
export function actionLabelKeys(offer: UpdateOffer, installing: boolean, osName: string): string[] {
  if (installing) return ['update.installing'];
  const own = offer.kind === 'link' ? `update.open_${osName}` : `update.${offer.kind}`;
  return [own, 'update.open'];
}
