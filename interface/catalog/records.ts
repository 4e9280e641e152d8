import type {
  BodyArea,
  CatalogExercise,
  EquipmentKey,
  ExerciseInstructions,
  ExerciseKind,
  ExerciseSummary,
  ExerciseText,
  MuscleSpec,
} from './model';
import classification from './data/exercises.json';
import englishSummaries from './data/texts.en.json?summary';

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

// A language's blocks come in two parts: the summary with its pack (English's with this script)
// and the instructions in a later chunk (languagePacks/load.ts). Until a language's instructions
// arrive, its blocks carry empty ones; the views that show them wait for them (laterViews.ts).
const NO_INSTRUCTIONS: Readonly<ExerciseInstructions> = deepFreeze({ setup: '', steps: [], breathing: '', mistakes: [] });

type Parts<T> = Map<string, Readonly<Record<string, T>>>;
const summaries: Parts<ExerciseSummary> = new Map([['en', englishSummaries]]);
const instructions: Parts<ExerciseInstructions> = new Map();

function blockOf(language: string, id: string): ExerciseText | undefined {
  const summary = summaries.get(language);
  if (!summary || !Object.hasOwn(summary, id)) return undefined;
  const more = instructions.get(language);
  return deepFreeze({ ...summary[id], ...(more && Object.hasOwn(more, id) ? more[id] : NO_INSTRUCTIONS) });
}

/** Everything but the map of text blocks is frozen: other languages' blocks join it when loaded. */
function assemble(record: ClassificationRecord): CatalogExercise {
  const { id, areas, kinds, equipment, muscles } = deepFreeze(record);
  const text: Record<string, ExerciseText> = {};
  const english = blockOf('en', id);
  if (english) text.en = english;
  return Object.freeze({ id, areas, kinds, equipment, muscles, text });
}

/** The built-in exercises in catalog order, with their English texts. Shared and read-only. */
export const CATALOG: readonly CatalogExercise[] = Object.freeze(records.map(assemble));

export const catalogById: ReadonlyMap<string, CatalogExercise> = new Map(CATALOG.map((exercise) => [exercise.id, exercise]));

/** Catalog id to its muscle map, for presets and the main screen. */
export const catalogMusclesById: ReadonlyMap<string, MuscleSpec> = new Map(
  CATALOG.map((exercise) => [exercise.id, exercise.muscles]),
);

function rebuildBlocks(language: string): void {
  for (const exercise of CATALOG) {
    const block = blockOf(language, exercise.id);
    if (block) exercise.text[language] = block;
  }
}

/**
 * Adds a loaded language's summaries (name, aliases, short text) to the records, frozen, with
 * its instructions if they came first; ids outside the catalog are ignored.
 */
export function attachCatalogTexts(language: string, texts: Readonly<Record<string, ExerciseSummary>>): void {
  summaries.set(language, texts);
  rebuildBlocks(language);
}

/** Adds a language's instructions to its blocks, in whichever order the two parts arrive. */
export function attachCatalogInstructions(language: string, texts: Readonly<Record<string, ExerciseInstructions>>): void {
  instructions.set(language, texts);
  rebuildBlocks(language);
}

/** The languages whose blocks the records carry, English first. */
export function catalogLanguages(): string[] {
  return [...summaries.keys()];
}
