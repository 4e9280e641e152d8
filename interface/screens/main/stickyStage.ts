// The stage card on wide windows when it is taller than the window: it scrolls
// with the page until an edge comes into view, then sticks at that edge, so the
// whole card can be reached in both directions. A stage that fits is the style
// sheet's alone (sticky and centred from --stage-h).

/** Space kept between a stuck edge and the window's edge, in pixels. */
export const STICKY_MARGIN = 24;
/** The narrowest window with two columns; narrower ones put the stage above the list. */
export const STICKY_MIN_WIDTH = 821;

export type StickyMode = 'css' | 'top' | 'bottom' | 'free';

export type ScrollDirection = 'down' | 'up' | 'none';

/** Positions relative to the window, as `getBoundingClientRect` gives them. */
export interface StageMetrics {
  windowWidth: number;
  windowHeight: number;
  stageTop: number;
  stageBottom: number;
  stageHeight: number;
  parentTop: number;
}

/** What the stage's own style becomes: cleared, left alone, or set. */
export type StageStyle = 'clear' | 'keep' | { position: 'sticky' | 'relative'; top: number };

export interface StickyStep {
  mode: StickyMode;
  style: StageStyle;
}

export function scrollDirection(previous: number, offset: number): ScrollDirection {
  return offset > previous ? 'down' : offset < previous ? 'up' : 'none';
}

/** Back to the style sheet's rule. */
export function resetStep(mode: StickyMode): StickyStep {
  return mode === 'css' ? { mode, style: 'keep' } : { mode: 'css', style: 'clear' };
}

/** One scroll event. */
export function stickyScroll(mode: StickyMode, direction: ScrollDirection, m: StageMetrics): StickyStep {
  if (m.windowWidth < STICKY_MIN_WIDTH || m.stageHeight <= m.windowHeight - 2 * STICKY_MARGIN) return resetStep(mode);
  let step: StickyStep = { mode, style: 'keep' };
  // Frozen where it stands on the page, it scrolls with the page.
  const freeze = (): StickyStep => ({ mode: 'free', style: { position: 'relative', top: m.stageTop - m.parentTop } });
  if (direction === 'down') {
    if (step.mode === 'top') step = freeze();
    if (step.mode === 'free' && m.stageBottom <= m.windowHeight - STICKY_MARGIN) {
      step = { mode: 'bottom', style: { position: 'sticky', top: m.windowHeight - m.stageHeight - STICKY_MARGIN } };
    }
  } else if (direction === 'up') {
    if (step.mode === 'bottom' || step.mode === 'css') step = freeze();
    if (step.mode === 'free' && m.stageTop >= STICKY_MARGIN) {
      step = { mode: 'top', style: { position: 'sticky', top: STICKY_MARGIN } };
    }
  }
  return step;
}
