import { DEFAULT_MUSCLE_SPEC, type MuscleSpec } from './model';
import { catalogMusclesById } from './records';
import presetData from './data/presets.json';
import { translate as interfaceTranslate } from '../store/i18n';
import { makeId } from '../store/ids';
import { perBreakOf } from '../store/records';

export interface PresetGroup {
  /** Also the suffix of the label key `groups.<id>`. */
  id: string;
  /** Catalog ids in rotation order. */
  members: readonly string[];
  /** Consecutive exercises that make one break. */
  perBreak: number;
  /** A key of the set colour palette. */
  color: string;
}

/** The six built-in groups in chooser order; the first is the default and the fallback. */
export const PRESET_GROUPS: readonly PresetGroup[] = Object.freeze(
  presetData.map((group) => Object.freeze({ ...group, members: Object.freeze([...group.members]) })),
);

export const PRESET_IDS: readonly string[] = Object.freeze(PRESET_GROUPS.map((group) => group.id));

const FALLBACK_GROUP = PRESET_GROUPS[0];

export function isPresetId(id: string): boolean {
  return PRESET_IDS.includes(id);
}

export function presetGroup(id: string): PresetGroup | undefined {
  return PRESET_GROUPS.find((group) => group.id === id);
}

/** Looks a key up in the translation tables; `name` fills the `{{name}}` placeholder. */
export type Translate = (key: string, values?: { name: string }) => string;

/** A preset member in the shape of a stored set entry. */
export interface PresetEntry {
  id: string;
  name: string;
  description: string;
  catalogId: string;
  muscles: MuscleSpec;
}

/**
 * The entries of a preset in member order, named in the current interface language.
 * Build it again whenever the group or the language changes; the names are not live.
 */
export function presetEntries(group: PresetGroup, translate: Translate = interfaceTranslate): PresetEntry[] {
  return group.members.map((catalogId) => ({
    id: catalogId,
    name: translate(`exercises.${catalogId}.name`),
    description: translate(`exercises.${catalogId}.description`),
    catalogId,
    muscles: catalogMusclesById.get(catalogId) ?? { ...DEFAULT_MUSCLE_SPEC },
  }));
}

/** What the set editor opens with when a preset is copied into a new custom set. */
export interface PresetCopy {
  name: string;
  description: string;
  color: string;
  perBreak: number;
  exercises: PresetEntry[];
}

export interface CopyOptions {
  translate?: Translate;
  /** Fresh set entry ids, so the copy's activity never mixes with the preset's. */
  newEntryId?: () => string;
}

export function copyPreset(
  group: PresetGroup,
  { translate = interfaceTranslate, newEntryId = () => makeId('ex') }: CopyOptions = {},
): PresetCopy {
  return {
    name: translate('customSets.copyName', { name: translate(`groups.${group.id}`) }),
    description: '',
    color: group.color,
    perBreak: group.perBreak,
    exercises: presetEntries(group, translate).map((entry) => ({ ...entry, id: newEntryId() })),
  };
}

/** The smallest shape of a stored custom set that the group resolution needs. */
export interface CustomSetLike {
  id: string;
  /** Read through `perBreakOf`. */
  perBreak?: number;
}

export type ActiveGroup<S extends CustomSetLike> =
  | { kind: 'preset'; group: PresetGroup; perBreak: number }
  | { kind: 'custom'; set: S; perBreak: number };

/**
 * What the stored `group` setting stands for. A custom set that no longer exists falls back to
 * the first preset's list with one exercise per break; the stored value itself is left alone.
 */
export function resolveActiveGroup<S extends CustomSetLike>(groupId: string, customSets: readonly S[]): ActiveGroup<S> {
  const preset = presetGroup(groupId);
  if (preset) return { kind: 'preset', group: preset, perBreak: preset.perBreak };
  const set = customSets.find((candidate) => candidate.id === groupId);
  if (set) return { kind: 'custom', set, perBreak: perBreakOf(set) };
  return { kind: 'preset', group: FALLBACK_GROUP, perBreak: 1 };
}
