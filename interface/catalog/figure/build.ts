// Builds the drawable geometry of one figure seen from one side. Mirroring
// happens after the transform, so the arm shift moves both arms inwards.

import type { FigureView, MuscleKey } from '../model';
import { mirrorOutline } from './points';
import type { Outline } from './points';
import { closedSplinePath } from './path';
import { armTransform, bodyTransform } from './transform';
import type { PointTransform } from './transform';
import { ARM_REGIONS, FEMALE_FRONT_REGIONS, HAIR, REGIONS, SILHOUETTE } from './tables';
import type { Figure, Region } from './tables';

/** Highest (top) and lowest (bottom) placed y of a region's left-hand polygons. */
export interface RegionExtent {
  readonly top: number;
  readonly bottom: number;
}

export interface FigureGeometry {
  /** Head, neck, torso, left arm, right arm, left leg, right leg. */
  readonly silhouette: readonly string[];
  readonly hair: string;
  /** Per region key in drawing order: each polygon's left path, then its mirrored path. */
  readonly groups: ReadonlyMap<MuscleKey, readonly string[]>;
  readonly extents: ReadonlyMap<MuscleKey, RegionExtent>;
}

function placed(outline: Outline, transform: PointTransform): Outline {
  return outline.map(transform);
}

/** The torso table holds the left half; the right half runs back up the mirror side. */
function wholeTorso(leftHalf: Outline): Outline {
  return [...leftHalf, ...[...mirrorOutline(leftHalf)].reverse()];
}

function regionFor(figure: Figure, view: FigureView, region: Region): Region {
  if (figure === 'f' && view === 'front') return FEMALE_FRONT_REGIONS.get(region.key) ?? region;
  return region;
}

export function buildFigureGeometry(figure: Figure, view: FigureView): FigureGeometry {
  const body = bodyTransform(figure);
  const arm = armTransform(figure);

  const leftArm = placed(SILHOUETTE.leftArm, arm);
  const leftLeg = placed(SILHOUETTE.leftLeg, body);
  const silhouette = [
    closedSplinePath(placed(SILHOUETTE.head, body)),
    closedSplinePath(placed(SILHOUETTE.neck, body)),
    closedSplinePath(placed(wholeTorso(SILHOUETTE.torsoLeftHalf), body)),
    closedSplinePath(leftArm),
    closedSplinePath(mirrorOutline(leftArm)),
    closedSplinePath(leftLeg),
    closedSplinePath(mirrorOutline(leftLeg)),
  ];

  const groups = new Map<MuscleKey, readonly string[]>();
  const extents = new Map<MuscleKey, RegionExtent>();
  for (const tableRegion of REGIONS[view]) {
    const region = regionFor(figure, view, tableRegion);
    const transform = ARM_REGIONS.has(region.key) ? arm : body;
    const paths: string[] = [];
    let top = Infinity;
    let bottom = -Infinity;
    for (const polygon of region.polygons) {
      const left = placed(polygon, transform);
      paths.push(closedSplinePath(left), closedSplinePath(mirrorOutline(left)));
      for (const p of left) {
        top = Math.min(top, p.y);
        bottom = Math.max(bottom, p.y);
      }
    }
    groups.set(region.key, paths);
    extents.set(region.key, { top, bottom });
  }

  return {
    silhouette,
    hair: closedSplinePath(placed(HAIR[figure][view], body)),
    groups,
    extents,
  };
}
