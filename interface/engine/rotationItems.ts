// Turns the active group (a preset or a custom set) into the ordered list of
// exercises the rotation runs through, with its per-break count.
import {
  DEFAULT_MUSCLE_SPEC,
  findExerciseById,
  findExerciseByName,
  musclesForLegacyIcon,
  presetEntries,
  resolveActiveGroup,
  type MuscleSpec,
  type Translate,
} from '../catalog';
import type { ExerciseSet, SetEntry, UserExercise } from '../store/records';

/** One resolved exercise of the active group. */
export interface RotationItem {
  /** Identity in the list; the `exerciseId` of its activity records. */
  id: string;
  /** The catalog exercise whose detail the information dialog shows. */
  catalogId?: string;
  userExerciseId?: string;
  name: string;
  description: string;
  muscles: MuscleSpec;
}

export interface ResolvedGroup {
  items: RotationItem[];
  /** The group's own count, before capping by the list length. */
  perBreak: number;
}

function entryCatalogId(entry: SetEntry): string | undefined {
  if (entry.catalogId) return entry.catalogId;
  if (findExerciseById(entry.id)) return entry.id;
  return findExerciseByName(entry.name)?.id;
}

function entryMuscles(entry: SetEntry): MuscleSpec {
  return entry.muscles ?? (entry.icon ? musclesForLegacyIcon(entry.icon) : undefined) ?? { ...DEFAULT_MUSCLE_SPEC };
}

/** A set entry as shown: the user exercise it points to while that exists, else its own copies. */
export function entryItem(entry: SetEntry, userExercises: readonly UserExercise[]): RotationItem {
  const own = entry.userExerciseId ? userExercises.find((exercise) => exercise.id === entry.userExerciseId) : undefined;
  if (own) {
    return { id: entry.id, userExerciseId: own.id, name: own.text.name, description: own.text.short, muscles: own.muscles };
  }
  const catalogId = entryCatalogId(entry);
  return {
    id: entry.id,
    ...(catalogId ? { catalogId } : {}),
    name: entry.name,
    description: entry.description,
    muscles: entryMuscles(entry),
  };
}

/** The list and count for a group id; an unknown id stands for the first preset with one per break. */
export function resolveGroup(
  groupId: string,
  sets: readonly ExerciseSet[],
  userExercises: readonly UserExercise[],
  translate?: Translate,
): ResolvedGroup {
  const active = resolveActiveGroup(groupId, sets);
  if (active.kind === 'custom') {
    return { items: active.set.exercises.map((entry) => entryItem(entry, userExercises)), perBreak: active.perBreak };
  }
  const items = presetEntries(active.group, translate).map(({ id, catalogId, name, description, muscles }) => ({
    id,
    catalogId,
    name,
    description,
    muscles,
  }));
  return { items, perBreak: active.perBreak };
}

/** The exercises in one break: the group's count, capped by the list length, never below one. */
export function effectivePerBreak(count: number, length: number): number {
  return Math.max(1, Math.min(count, length));
}

/** A run of consecutive list positions that makes one break on the screen. */
export interface Block {
  /** The list position of its first item. */
  first: number;
  items: RotationItem[];
}

export function blocksOf(items: readonly RotationItem[], perBreak: number): Block[] {
  const blocks: Block[] = [];
  for (let first = 0; first < items.length; first += perBreak) {
    blocks.push({ first, items: items.slice(first, first + perBreak) });
  }
  return blocks;
}

/** Index of the block holding the position. */
export function blockIndexOf(position: number, length: number, perBreak: number): number {
  return length === 0 ? 0 : Math.floor((position % length) / perBreak);
}
