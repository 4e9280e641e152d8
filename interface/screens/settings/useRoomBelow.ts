import type { RefObject } from 'preact';
import { useLayoutEffect } from 'preact/hooks';

/** Least height kept for a panel, however short the window. */
const LEAST_ROOM = 160;

/**
 * Keeps `--popover-room` on an open panel: the window's height below the panel's top, less a
 * margin. The panel hangs from a control on a stage that may stick to the window, so only
 * its own position says how much room is left.
 */
export function useRoomBelow(ref: RefObject<HTMLElement>, open: boolean, margin = 12): void {
  useLayoutEffect(() => {
    const panel = ref.current;
    if (!open || !panel) return;
    const fit = () => {
      const room = Math.max(LEAST_ROOM, window.innerHeight - panel.getBoundingClientRect().top - margin);
      panel.style.setProperty('--popover-room', `${Math.floor(room)}px`);
    };
    fit();
    window.addEventListener('resize', fit);
    window.addEventListener('scroll', fit, true);
    return () => {
      window.removeEventListener('resize', fit);
      window.removeEventListener('scroll', fit, true);
    };
  }, [open]);
}
