// Joint markers: rings on the moved joints. Paired joints are marked on both
// sides; the neck once; the spine as a column of small points.

import type { JointKey } from '../model';
import { CENTRE_X, mirrorPoint } from './points';
import { armTransform, bodyTransform } from './transform';
import { ARM_JOINTS, JOINT_POSITIONS, SPINE_YS } from './tables';
import type { Figure } from './tables';

export type MarkerSize = 'normal' | 'small';

export interface JointMarker {
  readonly x: number;
  readonly y: number;
  readonly size: MarkerSize;
}

function placeJoint(joint: JointKey, figure: Figure): readonly JointMarker[] {
  const body = bodyTransform(figure);
  if (joint === 'spine') {
    return SPINE_YS.map((y) => ({ ...body({ x: CENTRE_X, y, corner: false }), size: 'small' as const }));
  }
  const position = JOINT_POSITIONS.get(joint);
  if (!position) return [];
  const transform = ARM_JOINTS.has(joint) ? armTransform(figure) : body;
  const left = transform({ ...position, corner: false });
  if (joint === 'neck') return [{ x: left.x, y: left.y, size: 'normal' }];
  const right = mirrorPoint(left);
  return [
    { x: left.x, y: left.y, size: 'normal' },
    { x: right.x, y: right.y, size: 'normal' },
  ];
}

const placedJoints = new Map<string, readonly JointMarker[]>();

function markersOf(joint: JointKey, figure: Figure): readonly JointMarker[] {
  const key = `${figure}:${joint}`;
  let markers = placedJoints.get(key);
  if (!markers) {
    markers = placeJoint(joint, figure);
    placedJoints.set(key, markers);
  }
  return markers;
}

/** The markers of the listed joints, in list order. */
export function jointMarkers(joints: readonly JointKey[], figure: Figure): JointMarker[] {
  return joints.flatMap((joint) => markersOf(joint, figure));
}
