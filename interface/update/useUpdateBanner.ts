// The update banner's state: the offer on show, the install in progress and
// whether the last attempt failed, with the checks that feed it (at first show
// and every 6 hours) and the two things the user can do.
import { useEffect, useRef, useState } from 'preact/hooks';
import { localStore, type LocalStore } from '../store/localStore';
import { UPDATE_CHECK_INTERVAL_MS } from './bannerContent';
import { checkForUpdate } from './checkForUpdate';
import { releaseOffer, type UpdateCheck, type UpdateOffer } from './updateOffer';

/** What the banner does to the page for the browser and mobile offers. */
export interface PageNavigation {
  reload(): void;
  /** Replaces the page with the address. */
  assign(url: string): void;
}

export type DismissalStore = Pick<LocalStore, 'isUpdateDismissed' | 'dismissUpdate'>;

export interface UpdateBannerDependencies {
  check?: UpdateCheck;
  store?: DismissalStore;
  page?: PageNavigation;
}

export interface UpdateBannerState {
  offer: UpdateOffer | null;
  installing: boolean;
  failed: boolean;
  /** The action button. */
  press(): Promise<void>;
  /** The close button: hides this offer until another one comes. */
  close(): void;
}

const windowPage: PageNavigation = {
  reload: () => window.location.reload(),
  assign: (url) => window.location.assign(url),
};

export function useUpdateBanner({
  check = checkForUpdate,
  store = localStore,
  page = windowPage,
}: UpdateBannerDependencies = {}): UpdateBannerState {
  const [offer, setOffer] = useState<UpdateOffer | null>(null);
  const [installing, setInstalling] = useState(false);
  const [failed, setFailed] = useState(false);

  const deps = useRef({ check, store, page });
  deps.current = { check, store, page };
  const mounted = useRef(false);
  const shown = useRef<UpdateOffer | null>(null);
  // Kept from release while the host installs it, even if a later check replaces it on screen.
  const installingOffer = useRef<UpdateOffer | null>(null);
  const busy = useRef(false);

  const show = (next: UpdateOffer | null) => {
    const previous = shown.current;
    shown.current = next;
    setOffer(next);
    if (previous !== next && previous !== installingOffer.current) releaseOffer(previous);
  };

  const runCheck = (): Promise<UpdateOffer | null> => deps.current.check().catch(() => null);

  useEffect(() => {
    mounted.current = true;
    const accept = (result: UpdateOffer | null) => {
      if (!mounted.current) {
        releaseOffer(result);
        return;
      }
      const dismissed = result !== null && deps.current.store.isUpdateDismissed(result);
      if (dismissed) releaseOffer(result);
      // A failed check hides a banner that was showing, as finding nothing does.
      show(dismissed ? null : result);
    };
    const periodic = () => void runCheck().then(accept);
    periodic();
    const timer = setInterval(periodic, UPDATE_CHECK_INTERVAL_MS);
    return () => {
      mounted.current = false;
      clearInterval(timer);
      const last = shown.current;
      shown.current = null;
      if (last !== installingOffer.current) releaseOffer(last);
    };
  }, []);

  const press = async () => {
    const current = shown.current;
    if (!current || busy.current || current.kind === 'managed') return;
    if (current.kind === 'reload') {
      deps.current.page.reload();
      return;
    }
    busy.current = true;
    setInstalling(true);
    setFailed(false);
    try {
      // Checked again so that the newest version is installed, and a vanished server fails at once.
      const next = await runCheck();
      if (!mounted.current) {
        releaseOffer(next);
        return;
      }
      if (!next) {
        setFailed(true);
        return;
      }
      show(next);
      if (next.kind === 'managed') return;
      if (next.kind === 'link') {
        deps.current.page.assign(next.url);
        return;
      }
      if (next.kind === 'reload') {
        deps.current.page.reload();
        return;
      }
      installingOffer.current = next;
      try {
        // Once installed the process is replaced by the new version, so only a failure returns.
        await next.install();
      } catch {
        if (mounted.current) setFailed(true);
      } finally {
        installingOffer.current = null;
        if (shown.current !== next) releaseOffer(next);
      }
    } finally {
      busy.current = false;
      if (mounted.current) setInstalling(false);
    }
  };

  const close = () => {
    const current = shown.current;
    if (!current) return;
    deps.current.store.dismissUpdate(current);
    show(null);
  };

  return { offer, installing, failed, press, close };
}
