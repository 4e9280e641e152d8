import type { RefObject } from 'preact';
import { useLayoutEffect } from 'preact/hooks';

/** One cycle of the alert's pulse. */
export const PULSE_CYCLE_MS = 1400;

/**
 * The pulse as 16 held steps a cycle: an ease-in-out swell to 1.03 and back, drawn a few times a
 * second rather than at the display's rate. The ease's first step off each end (1.0011 and
 * 1.0289) moves the ring's edge by under a fifth of a pixel, too little to see but a whole frame
 * to draw, so those slots hold their neighbour's value: 12 frames a cycle, about nine a second.
 */
export const PULSE_SCALES = [
  1, 1, 1.0044, 1.0093, 1.015, 1.0207, 1.0256, 1.03, 1.03, 1.03, 1.0256, 1.0207, 1.015, 1.0093, 1.0044, 1,
] as const;

const STEP_MS = PULSE_CYCLE_MS / PULSE_SCALES.length;

/** Slots from `step` to the next one whose scale differs, so that a held value costs no wakeup. */
function slotsHeld(step: number): number {
  let held = 1;
  while (held < PULSE_SCALES.length && PULSE_SCALES[(step + held) % PULSE_SCALES.length] === PULSE_SCALES[step]) held += 1;
  return held;
}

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
      const scale = PULSE_SCALES[step];
      element.style.transform = scale === 1 ? '' : `scale(${scale})`;
      const held = slotsHeld(step);
      step = (step + held) % PULSE_SCALES.length;
      timer = setTimeout(beat, held * STEP_MS);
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
