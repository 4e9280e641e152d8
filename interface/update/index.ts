// Update check and banner.
export { UpdateBanner, type UpdateBannerProps } from './UpdateBanner';
export { checkForUpdate, createUpdateCheck, type UpdateCheckEnvironment } from './checkForUpdate';
export { isNewerVersion } from './versionOrder';
export { UPDATE_CHECK_INTERVAL_MS } from './bannerContent';
export type { InstallOffer, LinkOffer, ManagedOffer, ReloadOffer, UpdateCheck, UpdateOffer } from './updateOffer';
export type { DismissalStore, PageNavigation, UpdateBannerDependencies } from './useUpdateBanner';
