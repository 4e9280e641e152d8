// The figure's outline, region, joint and transform tables, read from the data
// files once and checked on the way in so a bad edit fails at start, not mid-draw.

import { JOINT_KEYS, MUSCLE_KEYS } from '../model';
import type { Figure, FigureView, JointKey, MuscleKey } from '../model';
import { parseOutline } from './points';
import type { Outline, RawPoint } from './points';
import type { Knot } from './knots';
import silhouetteData from './data/silhouette.json';
import regionData from './data/regions.json';
import jointData from './data/joints.json';
import transformData from './data/transforms.json';

export { FIGURES, type Figure } from '../model';

export interface Region {
  readonly key: MuscleKey;
  /** Left-hand polygons; each is drawn with its mirror image. */
  readonly polygons: readonly Outline[];
}

export interface SilhouetteTables {
  readonly head: Outline;
  readonly neck: Outline;
  readonly torsoLeftHalf: Outline;
  readonly leftArm: Outline;
  readonly leftLeg: Outline;
}

export interface TransformTables {
  readonly verticalWarp: readonly Knot[];
  readonly widthFactor: Readonly<Record<Figure, readonly Knot[]>>;
  readonly armWidthFactor: Readonly<Record<Figure, number>>;
  readonly armShiftTowardsBody: Readonly<Record<Figure, number>>;
}

type JointPoint = { readonly x: number; readonly y: number };

function muscleKey(raw: string, where: string): MuscleKey {
  const key = MUSCLE_KEYS.find((k) => k === raw);
  if (!key) throw new Error(`figure ${where}: unknown muscle key "${raw}"`);
  return key;
}

function jointKey(raw: string, where: string): JointKey {
  const key = JOINT_KEYS.find((k) => k === raw);
  if (!key) throw new Error(`figure ${where}: unknown joint key "${raw}"`);
  return key;
}

function knotTable(raw: readonly (readonly number[])[], what: string): readonly Knot[] {
  return raw.map((knot, i) => {
    if (knot.length !== 2 || (i > 0 && knot[0] <= raw[i - 1][0])) {
      throw new Error(`figure transform ${what}: knot ${i} must be [input, output] with rising inputs`);
    }
    return [knot[0], knot[1]] as const;
  });
}

function perFigure<T>(read: (figure: Figure) => T): Readonly<Record<Figure, T>> {
  return { m: read('m'), f: read('f') };
}

type RawRegion = { key: string; polygons?: readonly (readonly RawPoint[])[]; sameAsFront?: boolean };

function regionTable(raw: readonly RawRegion[], where: string, front?: readonly Region[]): readonly Region[] {
  return raw.map((entry) => {
    const key = muscleKey(entry.key, where);
    if (entry.sameAsFront) {
      const shared = front?.find((r) => r.key === key);
      if (!shared) throw new Error(`figure ${where}: "${key}" refers to a front region that does not exist`);
      return shared;
    }
    const polygons = (entry.polygons ?? []).map((p, i) => parseOutline(p, `${where} ${key} ${i}`));
    if (polygons.length === 0) throw new Error(`figure ${where}: "${key}" has no polygons`);
    return { key, polygons };
  });
}

export const SILHOUETTE: SilhouetteTables = {
  head: parseOutline(silhouetteData.head, 'head'),
  neck: parseOutline(silhouetteData.neck, 'neck'),
  torsoLeftHalf: parseOutline(silhouetteData.torsoLeftHalf, 'torso'),
  leftArm: parseOutline(silhouetteData.leftArm, 'arm'),
  leftLeg: parseOutline(silhouetteData.leftLeg, 'leg'),
};

export const HAIR: Readonly<Record<Figure, Readonly<Record<FigureView, Outline>>>> = perFigure((figure) => ({
  front: parseOutline(silhouetteData.hair[figure].front, `hair ${figure} front`),
  back: parseOutline(silhouetteData.hair[figure].back, `hair ${figure} back`),
}));

const frontRegions = regionTable(regionData.front, 'front regions');

/** Per view, the regions in drawing order of the unhighlighted layer. */
export const REGIONS: Readonly<Record<FigureView, readonly Region[]>> = {
  front: frontRegions,
  back: regionTable(regionData.back, 'back regions', frontRegions),
};

/** Front regions that the female figure draws with polygons of its own. */
export const FEMALE_FRONT_REGIONS: ReadonlyMap<MuscleKey, Region> = new Map(
  regionTable(regionData.femaleFront, 'female front regions').map((r) => [r.key, r]),
);

/** Regions placed with the arm transform rather than the body transform. */
export const ARM_REGIONS: ReadonlySet<MuscleKey> = new Set(
  regionData.armParts.map((k) => muscleKey(k, 'arm parts')),
);

/** Left-side joint positions of every joint but the spine. */
export const JOINT_POSITIONS: ReadonlyMap<JointKey, JointPoint> = new Map(
  Object.entries(jointData.positions).map(([k, p]) => {
    const key = jointKey(k, 'joint positions');
    if (p.length !== 2) throw new Error(`figure joint positions: "${key}" must be [x, y]`);
    return [key, { x: p[0], y: p[1] }] as const;
  }),
);

/** Heights of the spine's points on the centre line. */
export const SPINE_YS: readonly number[] = jointData.spineYs;

export const ARM_JOINTS: ReadonlySet<JointKey> = new Set(
  jointData.armJoints.map((k) => jointKey(k, 'arm joints')),
);

export const TRANSFORMS: TransformTables = {
  verticalWarp: knotTable(transformData.verticalWarp, 'vertical warp'),
  widthFactor: perFigure((figure) => knotTable(transformData.widthFactor[figure], `width ${figure}`)),
  armWidthFactor: perFigure((figure) => transformData.armWidthFactor[figure]),
  armShiftTowardsBody: perFigure((figure) => transformData.armShiftTowardsBody[figure]),
};
