// Weights turned into a few shades: each muscle's weight against the week's
// most worked one, so the figure reads the same in a light week and a busy one.
import type { MuscleKey } from '../catalog';

/** 1 (least) to `steps` (the most worked muscle); muscles with no weight are left out. */
export function muscleShades(weights: ReadonlyMap<MuscleKey, number>, steps: number): Map<MuscleKey, number> {
  const max = Math.max(0, ...weights.values());
  const shades = new Map<MuscleKey, number>();
  if (max <= 0) return shades;
  for (const [muscle, weight] of weights) {
    if (weight > 0) shades.set(muscle, Math.max(1, Math.ceil((weight / max) * steps)));
  }
  return shades;
}
