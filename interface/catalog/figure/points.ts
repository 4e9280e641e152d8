// Outline points of the figure. Every outline is a closed polygon; a corner
// point makes the smooth curve through it turn sharply instead of rounding.

/** The body's centre line; right-hand parts are mirror images about it. */
export const CENTRE_X = 50;

export interface OutlinePoint {
  readonly x: number;
  readonly y: number;
  readonly corner: boolean;
}

export type Outline = readonly OutlinePoint[];

/** A point as the data files write it: `[x, y]`, or `[x, y, "c"]` for a corner. */
export type RawPoint = readonly (number | string)[];

export function parseOutline(raw: readonly RawPoint[], what: string): Outline {
  if (raw.length < 3) throw new Error(`figure outline ${what}: needs at least 3 points, has ${raw.length}`);
  return raw.map((point, i) => {
    const [x, y, mark] = point;
    const valid =
      typeof x === 'number' &&
      typeof y === 'number' &&
      Number.isFinite(x) &&
      Number.isFinite(y) &&
      (point.length === 2 || (point.length === 3 && mark === 'c'));
    if (!valid) throw new Error(`figure outline ${what}: point ${i} is not [x, y] or [x, y, "c"]`);
    return { x, y, corner: mark === 'c' };
  });
}

export function mirrorPoint(p: OutlinePoint): OutlinePoint {
  return { x: 2 * CENTRE_X - p.x, y: p.y, corner: p.corner };
}

export function mirrorOutline(outline: Outline): Outline {
  return outline.map(mirrorPoint);
}
