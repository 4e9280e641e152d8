// Turns parsed stored JSON into records the rest of the interface can rely on.
// The store only ever holds what the program wrote, but a value of the wrong
// shape (hand edits, an older or newer version) must not crash the start or
// spread: such a value reads as its key's default, and unusable list elements
// are dropped. Values of the right type are taken as stored, without range checks.
import type { MuscleSpec } from '../catalog/model';
import {
  defaultSettings,
  isTimerPhase,
  type ActivityRecord,
  type ExerciseSet,
  type SetEntry,
  type Settings,
  type TimerState,
  type UserExercise,
  type UserExerciseText,
} from './records';

type JsonObject = Record<string, unknown>;

export function isJsonObject(value: unknown): value is JsonObject {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

const isFiniteNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);
const textOr = (value: unknown, fallback: string): string => (typeof value === 'string' ? value : fallback);
const textsOf = <T extends string>(value: unknown): T[] =>
  Array.isArray(value) ? value.filter((item): item is T => typeof item === 'string') : [];

/**
 * Defaults overlaid field by field. A known field of another JSON type than its
 * default keeps the default; fields unknown to this version survive so that
 * writing the record back does not lose them.
 */
export function settingsFrom(stored: unknown): Settings {
  if (!isJsonObject(stored)) return { ...defaultSettings };
  const defaults: JsonObject = { ...defaultSettings };
  const usable = Object.entries(stored).filter(
    ([field, value]) => !Object.hasOwn(defaults, field) || typeof value === typeof defaults[field],
  );
  // fromEntries and spreading define own properties, so a stored "__proto__" stays plain data.
  return { ...defaults, ...Object.fromEntries(usable) } as unknown as Settings;
}

/** The stored timer record unchanged when it is usable; null otherwise (the caller falls back to idle). */
export function timerFrom(stored: unknown): TimerState | null {
  if (!isJsonObject(stored) || !isTimerPhase(stored.phase)) return null;
  if (stored.endsAt !== null && !isFiniteNumber(stored.endsAt)) return null;
  if (!isFiniteNumber(stored.durationMs)) return null;
  if (stored.step !== undefined && !isFiniteNumber(stored.step)) return null;
  return stored as unknown as TimerState;
}

export function activityFrom(stored: unknown): ActivityRecord[] {
  if (!Array.isArray(stored)) return [];
  return stored.filter(
    (item): item is ActivityRecord =>
      isJsonObject(item) &&
      typeof item.exerciseId === 'string' &&
      typeof item.status === 'string' &&
      typeof item.at === 'string',
  );
}

function entryFrom(stored: unknown): SetEntry | null {
  if (!isJsonObject(stored) || typeof stored.id !== 'string' || typeof stored.name !== 'string') return null;
  return { ...stored, description: textOr(stored.description, '') } as SetEntry;
}

function setFrom(stored: unknown): ExerciseSet | null {
  if (!isJsonObject(stored) || typeof stored.id !== 'string' || typeof stored.name !== 'string') return null;
  if (!Array.isArray(stored.exercises)) return null;
  const exercises = stored.exercises.map(entryFrom).filter((entry): entry is SetEntry => entry !== null);
  return { ...stored, description: textOr(stored.description, ''), exercises } as ExerciseSet;
}

export function setsFrom(stored: unknown): ExerciseSet[] {
  if (!Array.isArray(stored)) return [];
  return stored.map(setFrom).filter((set): set is ExerciseSet => set !== null);
}

function musclesFrom(stored: unknown): MuscleSpec {
  return isJsonObject(stored) && (stored.view === 'front' || stored.view === 'back')
    ? (stored as unknown as MuscleSpec)
    : { view: 'front' };
}

function userTextFrom(stored: JsonObject): UserExerciseText {
  return {
    ...stored,
    name: textOr(stored.name, ''),
    short: textOr(stored.short, ''),
    setup: textOr(stored.setup, ''),
    steps: textsOf(stored.steps),
    breathing: textOr(stored.breathing, ''),
    mistakes: textsOf(stored.mistakes),
  };
}

function userExerciseFrom(stored: unknown): UserExercise | null {
  if (!isJsonObject(stored) || typeof stored.id !== 'string') return null;
  if (!isJsonObject(stored.text) || typeof stored.text.name !== 'string') return null;
  return {
    ...stored,
    areas: textsOf(stored.areas),
    kinds: textsOf(stored.kinds),
    equipment: textsOf(stored.equipment),
    muscles: musclesFrom(stored.muscles),
    text: userTextFrom(stored.text),
  } as UserExercise;
}

export function userExercisesFrom(stored: unknown): UserExercise[] {
  if (!Array.isArray(stored)) return [];
  return stored.map(userExerciseFrom).filter((exercise): exercise is UserExercise => exercise !== null);
}

/** A stored JSON string (an id or a time), or null for anything else. */
export function textFrom(stored: unknown): string | null {
  return typeof stored === 'string' ? stored : null;
}
