// The records the interface keeps between runs, and the small key sets they use.
import { FIGURES, type BodyArea, type EquipmentKey, type ExerciseKind, type Figure, type MuscleSpec } from '../catalog/model';
import { PER_BREAK_CHOICES } from './allowedValues';

export { FIGURES, type Figure };

/** Theme choices in the order of the theme switch. */
export const THEME_CHOICES = ['auto', 'light', 'dark'] as const;
export type ThemeChoice = (typeof THEME_CHOICES)[number];

/** Set colours in the order of the editor's swatches. */
export const SET_COLORS = [
  'red',
  'coral',
  'orange',
  'yellow',
  'lime',
  'green',
  'teal',
  'sky',
  'blue',
  'violet',
  'pink',
  'graphite',
] as const;
export type SetColor = (typeof SET_COLORS)[number];

export const TIMER_PHASES = ['idle', 'working', 'alert', 'snoozed', 'exercising', 'back'] as const;
export type TimerPhase = (typeof TIMER_PHASES)[number];

export type ActivityStatus = 'done' | 'skipped';

/** Prefixes of `makeId`: sets, set entries, user exercises. */
export type IdPrefix = 'set' | 'ex' | 'ux';

/** An ISO 8601 time in UTC with milliseconds, 24 characters; compares in time order as text. */
export type IsoTime = string;

export interface Settings {
  workMinutes: number;
  exerciseMinutes: number;
  /** A preset group key or the id of an `ExerciseSet`. */
  group: string;
  figure: Figure;
  autoWork: boolean;
  /** One of `SIGNAL_REPEAT_CHOICES`: 1, 2, 3 or 5 plays; 0 repeats until a control is pressed. */
  signalRepeat: number;
  theme: ThemeChoice;
  /** Mirrors the start-at-login file the desktop host keeps; the file is what counts. */
  startAtLogin: boolean;
  /** Closing the desktop window hides it and the break cycle goes on. */
  keepRunningInBackground: boolean;
  /** An absence from the desk of five minutes or more stands for a break. */
  awayCountsAsBreak: boolean;
  /** The heads-up this many seconds before a break: one of `HEADS_UP_SECONDS`, 0 for none. */
  headsUpSeconds: number;
  /** A break that comes while another program fills the screen or in do-not-disturb waits. */
  waitWhileQuiet: boolean;
}

export const defaultSettings: Readonly<Settings> = Object.freeze({
  workMinutes: 30,
  exerciseMinutes: 2,
  group: 'warmup',
  figure: 'm',
  autoWork: false,
  signalRepeat: 1,
  theme: 'auto',
  startAtLogin: false,
  keepRunningInBackground: true,
  awayCountsAsBreak: true,
  headsUpSeconds: 60,
  waitWhileQuiet: true,
});

export interface TimerState {
  phase: TimerPhase;
  /** Epoch milliseconds; null in idle, alert and back. */
  endsAt: number | null;
  /** 0 when no countdown runs. */
  durationMs: number;
  /** Present only while exercising: position within the current break. */
  step?: number;
}

export const idleTimerState: Readonly<TimerState> = Object.freeze({ phase: 'idle', endsAt: null, durationMs: 0 });

export interface ActivityRecord {
  exerciseId: string;
  status: ActivityStatus;
  at: IsoTime;
}

export interface SetEntry {
  id: string;
  name: string;
  description: string;
  muscles?: MuscleSpec;
  catalogId?: string;
  userExerciseId?: string;
  /** Older entries carry an emoji instead of `catalogId` and `muscles`. */
  icon?: string;
}

export interface ExerciseSet {
  id: string;
  name: string;
  description: string;
  /** Sets saved by older versions may lack it; read the colour through `setColorOf`. */
  color?: string;
  /** The older home of the colour. */
  badge?: { color?: unknown };
  /** Sets saved by older versions may lack it; read it through `perBreakOf`. */
  perBreak?: number;
  exercises: SetEntry[];
  createdAt: IsoTime;
  updatedAt: IsoTime;
}

export interface UserExerciseText {
  name: string;
  short: string;
  setup: string;
  steps: string[];
  breathing: string;
  mistakes: string[];
}

export interface UserExercise {
  id: string;
  areas: BodyArea[];
  kinds: ExerciseKind[];
  equipment: EquipmentKey[];
  muscles: MuscleSpec;
  text: UserExerciseText;
  /** The catalog exercise this one began as a copy of. */
  basedOn?: string;
  createdAt: IsoTime;
  updatedAt: IsoTime;
}

export function isTimerPhase(value: unknown): value is TimerPhase {
  return (TIMER_PHASES as readonly unknown[]).includes(value);
}

export function isThemeChoice(value: unknown): value is ThemeChoice {
  return (THEME_CHOICES as readonly unknown[]).includes(value);
}

export function isSetColor(value: unknown): value is SetColor {
  return (SET_COLORS as readonly unknown[]).includes(value);
}

export function isFigure(value: unknown): value is Figure {
  return (FIGURES as readonly unknown[]).includes(value);
}

/**
 * Exercises per break of a set: its count when it is one the editor offers, else 1, as
 * for sets from older versions that have none stored. Every reader of the count goes through here.
 */
export function perBreakOf(set: { perBreak?: unknown }): number {
  return (PER_BREAK_CHOICES as readonly unknown[]).includes(set.perBreak) ? (set.perBreak as number) : 1;
}
