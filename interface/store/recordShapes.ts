// Turns parsed stored JSON into records the rest of the interface can rely on.
// The store only ever holds what the program wrote, but a value of the wrong
// shape or outside what the program could have written (hand edits, an older
// or newer version, a damaged file) must not crash the start or spread: such a
// value reads as its default, and unusable list elements are dropped.
import {
  BODY_AREAS,
  DEFAULT_MUSCLE_SPEC,
  EQUIPMENT_KEYS,
  EXERCISE_KINDS,
  FIGURE_VIEWS,
  JOINT_KEYS,
  MUSCLE_KEYS,
  MUSCLE_TYPES,
  type MuscleSpec,
} from '../catalog/model';
import {
  COUNTDOWN_MS,
  EXERCISE_MINUTES,
  isHeadsUpSeconds,
  isSignalRepeat,
  isWholeIn,
  PER_BREAK_CHOICES,
  WORK_MINUTES,
} from './allowedValues';
import {
  defaultSettings,
  isFigure,
  isThemeChoice,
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
const isOneOf = <T>(value: unknown, allowed: readonly T[]): value is T => (allowed as readonly unknown[]).includes(value);
const keysOf = <T>(value: unknown, allowed: readonly T[]): T[] =>
  Array.isArray(value) ? value.filter((item): item is T => isOneOf(item, allowed)) : [];

/** What each settings field may hold: the values its control offers. */
const SETTINGS_FIELDS: { readonly [F in keyof Settings]: (value: unknown) => boolean } = {
  workMinutes: (value) => isWholeIn(value, WORK_MINUTES),
  exerciseMinutes: (value) => isWholeIn(value, EXERCISE_MINUTES),
  group: (value) => typeof value === 'string',
  figure: isFigure,
  autoWork: (value) => typeof value === 'boolean',
  signalRepeat: isSignalRepeat,
  theme: isThemeChoice,
  startAtLogin: (value) => typeof value === 'boolean',
  keepRunningInBackground: (value) => typeof value === 'boolean',
  awayCountsAsBreak: (value) => typeof value === 'boolean',
  headsUpSeconds: isHeadsUpSeconds,
  waitWhileQuiet: (value) => typeof value === 'boolean',
};

const isSettingsField = (field: string): field is keyof Settings => Object.hasOwn(SETTINGS_FIELDS, field);

/**
 * Defaults overlaid field by field. A known field holding a value its control
 * could not have set keeps the default; fields unknown to this version survive
 * so that writing the record back does not lose them.
 */
export function settingsFrom(stored: unknown): Settings {
  if (!isJsonObject(stored)) return { ...defaultSettings };
  const usable = Object.entries(stored).filter(([field, value]) => !isSettingsField(field) || SETTINGS_FIELDS[field](value));
  // fromEntries and spreading define own properties, so a stored "__proto__" stays plain data.
  return { ...defaultSettings, ...Object.fromEntries(usable) } as unknown as Settings;
}

/** Positions within one break: below the largest per-break count. */
const STEPS = Object.freeze({ min: 0, max: Math.max(...PER_BREAK_CHOICES) - 1 });

/**
 * The stored timer record unchanged when it is usable; null otherwise (the caller
 * falls back to idle). A countdown must have an end and a length the settings
 * allow; the other phases have neither.
 */
export function timerFrom(stored: unknown): TimerState | null {
  if (!isJsonObject(stored) || !isTimerPhase(stored.phase)) return null;
  const lengths = COUNTDOWN_MS[stored.phase];
  if (!isWholeIn(stored.durationMs, lengths)) return null;
  if (lengths.max > 0 ? !isFiniteNumber(stored.endsAt) : stored.endsAt !== null) return null;
  if (stored.step !== undefined && !isWholeIn(stored.step, STEPS)) return null;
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

/** A muscle map holding only what the figure can draw; null when its view is not one the figure has. */
export function muscleSpecFrom(stored: unknown): MuscleSpec | null {
  if (!isJsonObject(stored) || !isOneOf(stored.view, FIGURE_VIEWS)) return null;
  return {
    view: stored.view,
    ...(isOneOf(stored.type, MUSCLE_TYPES) ? { type: stored.type } : {}),
    ...(stored.main !== undefined ? { main: keysOf(stored.main, MUSCLE_KEYS) } : {}),
    ...(stored.extra !== undefined ? { extra: keysOf(stored.extra, MUSCLE_KEYS) } : {}),
    ...(stored.joints !== undefined ? { joints: keysOf(stored.joints, JOINT_KEYS) } : {}),
  };
}

// Optional fields of an entry: a value of another type is left out, as an absent one is.
const ENTRY_TEXTS = ['catalogId', 'userExerciseId', 'icon'] as const;

function entryFrom(stored: unknown): SetEntry | null {
  if (!isJsonObject(stored) || typeof stored.id !== 'string' || typeof stored.name !== 'string') return null;
  const { muscles: storedMuscles, ...rest } = stored;
  const muscles = muscleSpecFrom(storedMuscles);
  const kept = Object.fromEntries(
    Object.entries(rest).filter(([field, value]) => !isOneOf(field, ENTRY_TEXTS) || typeof value === 'string'),
  );
  return { ...kept, description: textOr(stored.description, ''), ...(muscles ? { muscles } : {}) } as SetEntry;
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
    areas: keysOf(stored.areas, BODY_AREAS),
    kinds: keysOf(stored.kinds, EXERCISE_KINDS),
    equipment: keysOf(stored.equipment, EQUIPMENT_KEYS),
    muscles: muscleSpecFrom(stored.muscles) ?? { ...DEFAULT_MUSCLE_SPEC },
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
