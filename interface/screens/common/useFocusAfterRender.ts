import { useLayoutEffect, useRef } from 'preact/hooks';

type FocusTarget = () => HTMLElement | null | undefined;

/**
 * Moves the focus once the next render is on screen. A control that removes itself
 * when pressed would leave the focus on the page body; its handler names where the
 * focus goes instead, found in the DOM that render makes.
 */
export function useFocusAfterRender(): (target: FocusTarget) => void {
  const pending = useRef<FocusTarget | null>(null);
  useLayoutEffect(() => {
    const target = pending.current;
    if (!target) return;
    pending.current = null;
    target()?.focus();
  });
  return (target) => {
    pending.current = target;
  };
}
