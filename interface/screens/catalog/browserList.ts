// The catalog browser's list: the user's exercises and the built-in ones as one
// kind of item, the filters over them, and what taking an item hands over.
import { exerciseNames, textFor } from '../../catalog/lookup';
import { foldForSearch } from '../../catalog/searchFold';
import type { BodyArea, CatalogExercise, EquipmentKey, ExerciseKind, ExerciseText, MuscleSpec } from '../../catalog/model';
import type { UserExercise, UserExerciseText } from '../../store/records';

interface ItemBase {
  id: string;
  /** The names and aliases the query is matched against, folded by foldForSearch. */
  searchNames: readonly string[];
  areas: readonly BodyArea[];
  kinds: readonly ExerciseKind[];
  equipment: readonly EquipmentKey[];
  muscles: MuscleSpec;
}

export type BrowserItem =
  | (ItemBase & { own: true; text: UserExerciseText; exercise: UserExercise })
  | (ItemBase & { own: false; text: ExerciseText; exercise: CatalogExercise });

/**
 * Every user exercise in store order (newest first), then the catalog in catalog order. A
 * built-in one is found by its names in the interface language and in English.
 */
export function browserItems(
  userExercises: readonly UserExercise[],
  catalog: readonly CatalogExercise[],
  language: string,
): BrowserItem[] {
  const own = userExercises.map(
    (exercise): BrowserItem => ({ ...classification(exercise, [exercise.text]), own: true, text: exercise.text, exercise }),
  );
  const builtIn = catalog.map((exercise): BrowserItem => {
    const text = textFor(exercise, language);
    return { ...classification(exercise, [text, textFor(exercise, 'en')]), own: false, text, exercise };
  });
  return [...own, ...builtIn];
}

function classification(
  { id, areas, kinds, equipment, muscles }: UserExercise | CatalogExercise,
  texts: readonly Pick<ExerciseText, 'name' | 'aliases'>[],
): ItemBase {
  const searchNames = [...new Set(texts.flatMap((text) => exerciseNames(text).map(foldForSearch)))];
  return { id, searchNames, areas, kinds, equipment, muscles };
}

export interface BrowserFilters {
  query: string;
  areas: readonly BodyArea[];
  kinds: readonly ExerciseKind[];
  equipment: readonly EquipmentKey[];
  mineOnly: boolean;
}

export const NO_FILTERS: BrowserFilters = Object.freeze({ query: '', areas: [], kinds: [], equipment: [], mineOnly: false });

export type FilterGroup = 'areas' | 'kinds' | 'equipment';

function matchesGroup<T>(values: readonly T[], selected: readonly T[]): boolean {
  return selected.length === 0 || values.some((value) => selected.includes(value));
}

/** Any value within a group, every group; the query, folded, within any of the item's search names. */
export function keepsItem(item: BrowserItem, filters: BrowserFilters): boolean {
  if (filters.mineOnly && !item.own) return false;
  if (!matchesGroup(item.areas, filters.areas)) return false;
  if (!matchesGroup(item.kinds, filters.kinds)) return false;
  if (!matchesGroup(item.equipment, filters.equipment)) return false;
  const query = foldForSearch(filters.query.trim());
  return query === '' || item.searchNames.some((name) => name.includes(query));
}

export function filterItems(items: readonly BrowserItem[], filters: BrowserFilters): BrowserItem[] {
  return items.filter((item) => keepsItem(item, filters));
}

/** Whether "Reset filters" has anything to reset. */
export function filtersInEffect(filters: BrowserFilters): boolean {
  return (
    filters.query.trim() !== '' ||
    filters.mineOnly ||
    filters.areas.length > 0 ||
    filters.kinds.length > 0 ||
    filters.equipment.length > 0
  );
}

/** Switches a chip: off when on, else on at the end, so lists keep the order of ticking. */
export function toggleChip<T>(list: readonly T[], value: T): T[] {
  return list.includes(value) ? list.filter((entry) => entry !== value) : [...list, value];
}

/** The kept item with the selected id; else the first kept item. */
export function shownItem(kept: readonly BrowserItem[], selectedId: string | null): BrowserItem | undefined {
  return kept.find((item) => item.id === selectedId) ?? kept[0];
}

/** The message in place of an empty list. */
export function emptyListKey(filters: BrowserFilters, ownCount: number): 'catalog.noOwn' | 'catalog.nothing' {
  return filters.mineOnly && ownCount === 0 ? 'catalog.noOwn' : 'catalog.nothing';
}

/** What taking an exercise hands to the set editor: either link, never both. */
export interface PickedExercise {
  catalogId?: string;
  userExerciseId?: string;
  name: string;
  description: string;
  muscles: MuscleSpec;
}

export function pickedExercise(item: BrowserItem): PickedExercise {
  const link = item.own ? { userExerciseId: item.id } : { catalogId: item.id };
  return { ...link, name: item.text.name, description: item.text.short, muscles: item.muscles };
}
