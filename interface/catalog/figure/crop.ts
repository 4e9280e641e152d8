// The crop of list icons: a square window on the half of the body that the
// exercise works, or the whole figure when the work is spread too far.

export interface ViewBox {
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
}

/** A vertical stretch of the figure that the crop should show. */
export interface Span {
  readonly top: number;
  readonly bottom: number;
}

export const WHOLE_FIGURE: ViewBox = { x: 0, y: 0, width: 100, height: 200 };

const CROP_HEIGHT = 100;
/** Wider spans would lose part of the work off the window's edges. */
const MAX_CROPPED_SPAN = 86;
/** Room kept above and below a joint marker so its ring stays whole. */
export const JOINT_MARGIN = 6;

export function cropViewBox(spans: readonly Span[]): ViewBox {
  if (spans.length === 0) return WHOLE_FIGURE;
  const top = Math.min(...spans.map((s) => s.top));
  const bottom = Math.max(...spans.map((s) => s.bottom));
  if (bottom - top > MAX_CROPPED_SPAN) return WHOLE_FIGURE;
  const centred = (top + bottom) / 2 - CROP_HEIGHT / 2;
  const limited = Math.min(Math.max(centred, 0), WHOLE_FIGURE.height - CROP_HEIGHT);
  return { x: 0, y: Math.round(limited), width: 100, height: CROP_HEIGHT };
}

export function viewBoxText(box: ViewBox): string {
  return `${box.x} ${box.y} ${box.width} ${box.height}`;
}
