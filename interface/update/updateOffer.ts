// What an update check found. The banner shows it; the kind decides what its
// button does.

/** Desktop host: a newer signed version that the host can download, install and relaunch into. */
export interface InstallOffer {
  kind: 'install';
  /** The offered version number. */
  id: string;
  /** Downloads, verifies and installs the version, then relaunches; rejects when any step fails. */
  install(): Promise<void>;
  /** Lets the host drop what it keeps for this offer; an offer the banner lets go of is released. */
  release?(): void;
}

/**
 * Desktop host whose copy the system's package manager installed, or in a folder the user cannot
 * write: a newer version exists, but the package manager brings it, so there is nothing to press.
 */
export interface ManagedOffer {
  kind: 'managed';
  /** The offered version number. */
  id: string;
  release?(): void;
}

/** Plain browser: the site serves a newer build of the interface. */
export interface ReloadOffer {
  kind: 'reload';
  /** The site's build identifier. */
  id: string;
}

/** Mobile host on Android: a newer version can be downloaded from the product site. */
export interface LinkOffer {
  kind: 'link';
  /** The offered version number. */
  id: string;
  url: string;
}

export type UpdateOffer = InstallOffer | ManagedOffer | ReloadOffer | LinkOffer;

export type UpdateCheck = () => Promise<UpdateOffer | null>;

export function releaseOffer(offer: UpdateOffer | null): void {
  if (offer?.kind === 'install' || offer?.kind === 'managed') offer.release?.();
}
