import type { BodyArea, CatalogExercise, EquipmentKey, ExerciseKind, ExerciseText, MuscleSpec } from './model';
import classification from './data/exercises.json';
import englishTexts from './data/texts.en.json';
import russianTexts from './data/texts.ru.json';

interface ClassificationRecord {
  id: string;
  areas: BodyArea[];
  kinds: ExerciseKind[];
  equipment: EquipmentKey[];
  muscles: MuscleSpec;
}

// The keys are checked against the enumerations by the catalog data test.
const records = classification as ClassificationRecord[];
const textsByLanguage: ReadonlyArray<readonly [string, Record<string, ExerciseText>]> = [
  ['ru', russianTexts as Record<string, ExerciseText>],
  ['en', englishTexts as Record<string, ExerciseText>],
];

function deepFreeze<T>(value: T): T {
  if (value !== null && typeof value === 'object' && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const inner of Object.values(value)) deepFreeze(inner);
  }
  return value;
}

function assemble(record: ClassificationRecord): CatalogExercise {
  const text: Record<string, ExerciseText> = {};
  for (const [language, texts] of textsByLanguage) {
    const block = Object.hasOwn(texts, record.id) ? texts[record.id] : undefined;
    if (block) text[language] = block;
  }
  return { ...record, text };
}

/** The built-in exercises in catalog order. Shared and read-only, so frozen. */
export const CATALOG: readonly CatalogExercise[] = deepFreeze(records.map(assemble));

export const catalogById: ReadonlyMap<string, CatalogExercise> = new Map(CATALOG.map((exercise) => [exercise.id, exercise]));

/** Catalog id to its muscle map, for presets and the main screen. */
export const catalogMusclesById: ReadonlyMap<string, MuscleSpec> = new Map(
  CATALOG.map((exercise) => [exercise.id, exercise.muscles]),
);
