// Writes an outline as a closed Catmull-Rom spline in cubic Bézier segments.
// Numbers carry one decimal at most, so equal geometry gives equal text.

import type { Outline, OutlinePoint } from './points';

const TENSION = 1 / 6;

/** One decimal, half away from zero, shortest form: 50, 57.5, 12.3. */
export function formatCoordinate(v: number): string {
  const rounded = (Math.sign(v) * Math.round(Math.abs(v) * 10)) / 10;
  return rounded === 0 ? '0' : String(rounded);
}

function pair(x: number, y: number): string {
  return `${formatCoordinate(x)} ${formatCoordinate(y)}`;
}

export function closedSplinePath(points: Outline): string {
  const n = points.length;
  if (n === 0) return '';
  const at = (i: number): OutlinePoint => points[((i % n) + n) % n];
  let d = `M${pair(points[0].x, points[0].y)}`;
  for (let i = 0; i < n; i++) {
    const prev = at(i - 1);
    const from = at(i);
    const to = at(i + 1);
    const after = at(i + 2);
    // A corner point gets a zero-length handle, so the curve meets it at an angle.
    const a = from.corner ? 0 : TENSION;
    const b = to.corner ? 0 : TENSION;
    const c1x = from.x + (to.x - prev.x) * a;
    const c1y = from.y + (to.y - prev.y) * a;
    const c2x = to.x - (after.x - from.x) * b;
    const c2y = to.y - (after.y - from.y) * b;
    d += `C${pair(c1x, c1y)} ${pair(c2x, c2y)} ${pair(to.x, to.y)}`;
  }
  return d + 'Z';
}
