// Placement of the left-hand outline tables on a figure: the body gets a
// width profile that varies with height, the arms a flat width and shift.

import { CENTRE_X } from './points';
import type { OutlinePoint } from './points';
import { interpolateKnots } from './knots';
import { TRANSFORMS } from './tables';
import type { Figure } from './tables';

export type PointTransform = (p: OutlinePoint) => OutlinePoint;

function place(p: OutlinePoint, width: number, shift: number): OutlinePoint {
  return {
    x: CENTRE_X + (p.x - CENTRE_X) * width + shift,
    y: interpolateKnots(TRANSFORMS.verticalWarp, p.y),
    corner: p.corner,
  };
}

export function bodyTransform(figure: Figure): PointTransform {
  const widths = TRANSFORMS.widthFactor[figure];
  // The width is read at the untransformed height.
  return (p) => place(p, interpolateKnots(widths, p.y), 0);
}

/** For left-hand arm points; the right arm is the mirror image of the result. */
export function armTransform(figure: Figure): PointTransform {
  const width = TRANSFORMS.armWidthFactor[figure];
  const shift = TRANSFORMS.armShiftTowardsBody[figure];
  return (p) => place(p, width, shift);
}
