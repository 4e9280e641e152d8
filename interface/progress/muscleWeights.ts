// How much each muscle was worked: main muscles count 1 per exercise done,
// extra ones 0.5.
import type { MuscleKey } from '../catalog';
import type { MuscleLookup } from './exerciseMuscles';

export const MAIN_WEIGHT = 1;
export const EXTRA_WEIGHT = 0.5;

export interface MuscleWeights {
  /** Only muscles worked at least once. */
  weights: ReadonlyMap<MuscleKey, number>;
  /** Exercises done, including those no longer known. */
  total: number;
  /** Of those, the ones whose exercise no longer exists, so absent from the weights. */
  unknown: number;
}

/** `counts` maps exercise ids to times done. */
export function muscleWeights(counts: ReadonlyMap<string, number>, lookup: MuscleLookup): MuscleWeights {
  const weights = new Map<MuscleKey, number>();
  let total = 0;
  let unknown = 0;
  for (const [exerciseId, times] of counts) {
    if (times === 0) continue;
    total += times;
    const spec = lookup(exerciseId);
    if (!spec) {
      unknown += times;
      continue;
    }
    const main = new Set(spec.main ?? []);
    const add = (muscle: MuscleKey, weight: number) => weights.set(muscle, (weights.get(muscle) ?? 0) + weight * times);
    for (const muscle of main) add(muscle, MAIN_WEIGHT);
    // A muscle listed as both counts once, as main.
    for (const muscle of new Set(spec.extra ?? [])) if (!main.has(muscle)) add(muscle, EXTRA_WEIGHT);
  }
  return { weights, total, unknown };
}
