import type { BodyArea, CatalogExercise, EquipmentKey, ExerciseKind, ExerciseText, MuscleSpec } from './model';
import classification from './data/exercises.json';
import englishTexts from './data/texts.en.json';

interface ClassificationRecord {
  id: string;
  areas: BodyArea[];
  kinds: ExerciseKind[];
  equipment: EquipmentKey[];
  muscles: MuscleSpec;
}

// The keys are checked against the enumerations by the catalog data test.
const records = classification as ClassificationRecord[];

function deepFreeze<T>(value: T): T {
  if (value !== null && typeof value === 'object' && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const inner of Object.values(value)) deepFreeze(inner);
  }
  return value;
}

/** Everything but the map of text blocks is frozen: other languages' blocks join it when loaded. */
function assemble(record: ClassificationRecord): CatalogExercise {
  const { id, areas, kinds, equipment, muscles } = deepFreeze(record);
  const text: Record<string, ExerciseText> = {};
  if (Object.hasOwn(englishTexts, id)) text.en = deepFreeze((englishTexts as Record<string, ExerciseText>)[id]);
  return Object.freeze({ id, areas, kinds, equipment, muscles, text });
}

/** The built-in exercises in catalog order, with their English texts. Shared and read-only. */
export const CATALOG: readonly CatalogExercise[] = Object.freeze(records.map(assemble));

export const catalogById: ReadonlyMap<string, CatalogExercise> = new Map(CATALOG.map((exercise) => [exercise.id, exercise]));

/** Catalog id to its muscle map, for presets and the main screen. */
export const catalogMusclesById: ReadonlyMap<string, MuscleSpec> = new Map(
  CATALOG.map((exercise) => [exercise.id, exercise.muscles]),
);

const attachedLanguages = new Set<string>(['en']);

/** Adds a loaded language's blocks to the records, frozen; ids outside the catalog are ignored. */
export function attachCatalogTexts(language: string, texts: Readonly<Record<string, ExerciseText>>): void {
  for (const exercise of CATALOG) {
    if (Object.hasOwn(texts, exercise.id)) exercise.text[language] = deepFreeze(texts[exercise.id]);
  }
  attachedLanguages.add(language);
}

/** The languages whose blocks the records carry, English first. */
export function catalogLanguages(): string[] {
  return [...attachedLanguages];
}
