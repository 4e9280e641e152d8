import { DEFAULT_MUSCLE_SPEC, type BodyArea, type ExerciseKind, type MuscleKey, type MuscleSpec, type MuscleType } from './model';
import areaMuscleData from './data/area-muscles.json';

type AreaMuscles = Record<BodyArea, { front: MuscleKey[]; back: MuscleKey[] }>;
const areaMuscles = areaMuscleData as AreaMuscles;

function musclesOf(areas: readonly BodyArea[], view: 'front' | 'back'): MuscleKey[] {
  return [...new Set(areas.flatMap((area) => areaMuscles[area]?.[view] ?? []))];
}

/**
 * The muscle map of an exercise the user makes, from its body areas and kinds.
 * The type is always written, unlike catalog specs, so the editor shows what was chosen.
 */
export function deriveMuscleSpec(areas: readonly BodyArea[], kinds: readonly ExerciseKind[]): MuscleSpec {
  if (areas.length === 0) return { ...DEFAULT_MUSCLE_SPEC };
  const front = musclesOf(areas, 'front');
  const back = musclesOf(areas, 'back');
  const view = back.length > front.length ? 'back' : 'front';
  const stretchOnly = kinds.includes('stretch') && !kinds.includes('gymnastics') && !kinds.includes('strength');
  return { view, type: stretchOnly ? 'stretch' : 'strength', main: view === 'back' ? back : front };
}

/** The type a spec stands for; catalog specs leave `strength` unwritten. */
export function muscleTypeOf(spec: MuscleSpec): MuscleType {
  return spec.type ?? 'strength';
}
