import type { RefObject } from 'preact';
import { useLayoutEffect } from 'preact/hooks';

/** One cycle of the alert's pulse. */
export const PULSE_CYCLE_MS = 1400;

/**
 * The pulse as 16 held steps a cycle: an ease-in-out swell to 1.03 and back. Few enough that the
 * ring is drawn about eleven times a second rather than at the display's rate.
 */
export const PULSE_SCALES = [
  1, 1.0011, 1.0044, 1.0093, 1.015, 1.0207, 1.0256, 1.0289, 1.03, 1.0289, 1.0256, 1.0207, 1.015, 1.0093, 1.0044, 1.0011,
] as const;

const STEP_MS = PULSE_CYCLE_MS / PULSE_SCALES.length;

/**
 * Pulses `ref`'s element while `on`, unless motion is reduced or the page is hidden. Stepped by a
 * timer rather than a CSS animation: while any CSS animation runs, WebKitGTK wakes the page at
 * the display's rate even when the animation holds its value (bench/results.md).
 */
export function useAlertPulse(ref: RefObject<HTMLElement>, on: boolean): void {
  useLayoutEffect(() => {
    const element = ref.current;
    if (!on || !element) return;
    const reducedMotion = typeof matchMedia === 'function' ? matchMedia('(prefers-reduced-motion: reduce)') : null;
    let timer: ReturnType<typeof setTimeout> | null = null;
    let step = 0;
    const stop = () => {
      if (timer !== null) clearTimeout(timer);
      timer = null;
      element.style.transform = '';
    };
    const beat = () => {
      element.style.transform = step === 0 ? '' : `scale(${PULSE_SCALES[step]})`;
      step = (step + 1) % PULSE_SCALES.length;
      timer = setTimeout(beat, STEP_MS);
    };
    const restart = () => {
      stop();
      step = 0;
      if (!reducedMotion?.matches && !document.hidden) beat();
    };
    restart();
    document.addEventListener('visibilitychange', restart);
    reducedMotion?.addEventListener?.('change', restart);
    return () => {
      stop();
      document.removeEventListener('visibilitychange', restart);
      reducedMotion?.removeEventListener?.('change', restart);
    };
  }, [ref, on]);
}
