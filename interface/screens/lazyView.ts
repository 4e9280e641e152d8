// Views that are not on the first screen live in their own chunks: each is fetched on first
// use, or once the first frame is drawn, so that starting loads and parses only what it shows.
import { type ComponentType, h, type VNode } from 'preact';
import { useEffect, useState } from 'preact/hooks';

export interface LazyView<P> {
  (props: P): VNode<P> | null;
  /** Fetches the view's chunk; the same promise for every caller. */
  preload(): Promise<ComponentType<P>>;
}

/** A view drawn by `load`'s component once its chunk is in, and nothing until then. */
export function lazyView<P extends object>(load: () => Promise<ComponentType<P>>): LazyView<P> {
  let loaded: ComponentType<P> | null = null;
  let pending: Promise<ComponentType<P>> | null = null;
  const preload = () =>
    (pending ??= load().then(
      (view) => (loaded = view),
      (error: unknown) => {
        pending = null; // a later use may try again
        throw error;
      },
    ));

  function View(props: P): VNode<P> | null {
    const [failure, setFailure] = useState<unknown>(null);
    // Whether this view was drawn with its chunk in. The effect runs a frame after drawing, and
    // the chunk may arrive in between: asking `loaded` then would leave the view blank for good.
    const [ready, setReady] = useState(() => loaded !== null);
    useEffect(() => {
      if (!ready) preload().then(() => setReady(true), setFailure);
    }, []);
    // A chunk that cannot load is a view that failed: the boundary above shows it.
    if (failure) throw failure;
    return loaded ? h(loaded, props) : null;
  }
  return Object.assign(View, { preload });
}

/** Fetches the views' chunks once the first frame is drawn, so that a first use finds them in. */
export function preloadAfterFirstFrame(views: readonly { preload(): Promise<unknown> }[]): void {
  const fetchAll = () => {
    for (const view of views) view.preload().catch(() => {}); // a use tries again and reports it
  };
  if (typeof requestAnimationFrame === 'function') requestAnimationFrame(() => setTimeout(fetchAll, 0));
  else setTimeout(fetchAll, 0);
}
