// The preview's sample data: a fixed timer for each phase, today's list of a preset with its
// marks, an own set and two own exercises, settings, and stores that live in memory, so the
// preview neither reads nor writes anything the application keeps.

import { findExerciseById, textFor } from '../../catalog/lookup';
import { copyOfGroup } from '../../screens/sets/setCopy';
import type { DayTally } from '../../engine/dailyProgress';
import { blocksOf, effectivePerBreak, resolveGroup, type Block, type RotationItem } from '../../engine/rotationItems';
import type { TimerClock } from '../../engine/timerClock';
import { LocalStore, type StorageLike } from '../../store/localStore';
import { defaultSettings, type ExerciseSet, type Settings, type TimerPhase, type UserExercise } from '../../store/records';
import { UserExerciseStore } from '../../store/userExercises';

const CREATED = '2025-03-10T08:00:00.000Z';

/** Storage in memory: the preview's stores start from the samples on every load. */
export class MemoryStorage implements StorageLike {
  private readonly items = new Map<string, string>();
  getItem(key: string): string | null {
    return this.items.get(key) ?? null;
  }
  setItem(key: string, value: string): void {
    this.items.set(key, value);
  }
}

export const previewStore = new LocalStore(new MemoryStorage());

/** A catalog exercise by id; the samples name only ones the catalog has. */
export function sampleCatalogExercise(id: string) {
  const exercise = findExerciseById(id);
  if (!exercise) throw new Error(`the catalog has no exercise ${id}`);
  return exercise;
}

const musclesOf = (catalogId: string) => sampleCatalogExercise(catalogId).muscles;

export const SAMPLE_USER_EXERCISES: readonly UserExercise[] = [
  {
    id: 'ux-sample-doorway',
    areas: ['chest', 'shoulders', 'back'],
    kinds: ['stretch'],
    equipment: [],
    muscles: musclesOf('standing_stretch'),
    text: {
      name: 'Doorway chest stretch',
      short: 'Forearms on the door frame, lean through until the chest opens.',
      setup: 'Stand in an open doorway, elbows at shoulder height.',
      steps: ['Rest the forearms on the frame.', 'Step through slowly and hold for 20 seconds.', 'Step back and repeat twice.'],
      breathing: 'Breathe out as you lean in.',
      mistakes: ['Shrugging the shoulders.'],
    },
    createdAt: CREATED,
    updatedAt: CREATED,
  },
  {
    id: 'ux-sample-stairs',
    areas: ['legs'],
    kinds: ['strength'],
    equipment: [],
    muscles: musclesOf('calf_raises'),
    text: { name: 'Stair calf raises', short: 'Heels over the edge of a step, up and down slowly.', setup: '', steps: [], breathing: '', mistakes: [] },
    createdAt: CREATED,
    updatedAt: CREATED,
  },
];

previewStore.saveUserExercises([...SAMPLE_USER_EXERCISES]);

/** The own exercises as the editors and the catalog browser see them. */
export const previewUserExercises = new UserExerciseStore(previewStore);

function entry(catalogId: string) {
  const text = textFor(sampleCatalogExercise(catalogId), 'en');
  return { id: `ex-sample-${catalogId}`, name: text.name, description: text.short, catalogId, muscles: musclesOf(catalogId) };
}

/** An own set, listed under the presets in the set chooser. */
export const SAMPLE_SETS: readonly ExerciseSet[] = [
  {
    id: 'set-sample-morning',
    name: 'Morning stretch',
    description: 'Five easy ones before the first coffee.',
    color: 'violet',
    perBreak: 1,
    exercises: ['neck_rolls', 'shoulder_rolls', 'standing_stretch', 'side_bends', 'wrist_circles'].map(entry),
    createdAt: CREATED,
    updatedAt: CREATED,
  },
];

export function sampleSettings(perBreak: number): Settings {
  return { ...defaultSettings, group: perBreak > 1 ? 'back_day' : 'warmup' };
}

/** Today's list as the rotation gives it, with the first three exercises marked. */
export interface SampleDay {
  items: RotationItem[];
  blocks: Block[];
  perBreak: number;
  position: number;
  currentBlock: number;
  tally: DayTally;
  dailyCount: number;
}

/** The fourth exercise is the current one; a break of several is at its second exercise. */
export function sampleDay(groupId: string, step: number): SampleDay {
  const resolved = resolveGroup(groupId, SAMPLE_SETS, SAMPLE_USER_EXERCISES);
  const perBreak = effectivePerBreak(resolved.perBreak, resolved.items.length);
  const wanted = perBreak > 1 ? perBreak + step : 3;
  const position = Math.min(wanted, resolved.items.length - 1);
  const marks = [
    { done: 2, skipped: 0 },
    { done: 1, skipped: 0 },
    { done: 0, skipped: 1 },
  ];
  const tally = new Map(resolved.items.slice(0, Math.min(3, position)).map((item, i) => [item.id, marks[i]]));
  return {
    items: resolved.items,
    blocks: blocksOf(resolved.items, perBreak),
    perBreak,
    position,
    currentBlock: Math.floor(position / perBreak),
    tally,
    dailyCount: 3,
  };
}

const COUNTDOWNS: Partial<Record<TimerPhase, { remainingMs: number; durationMs: number }>> = {
  working: { remainingMs: (19 * 60 + 24) * 1000, durationMs: 30 * 60_000 },
  snoozed: { remainingMs: 118_000, durationMs: 5 * 60_000 },
  exercising: { remainingMs: 52_000, durationMs: 2 * 60_000 },
};

/** A clock that stands still a little way into the phase's countdown. */
export function stillClock(phase: TimerPhase): TimerClock {
  const countdown = COUNTDOWNS[phase];
  const values = countdown ?? { remainingMs: 0, durationMs: 0 };
  return { read: () => values, subscribe: () => () => {} };
}

let entryIds = 0;

/** The exercise the user typed into the set: the set editor edits it in place. */
export const TYPED_ENTRY_ID = 'ex-sample-typed';

/** A copy of the back preset with an exercise the user typed among them, as the set editor opens it. */
export function sampleSetCopy(): ExerciseSet {
  const copy = copyOfGroup('back_day', SAMPLE_SETS, { now: CREATED, newEntryId: () => `ex-sample-${++entryIds}` });
  if (!copy) throw new Error('the back preset is missing');
  const typed = { id: TYPED_ENTRY_ID, name: 'Shoulder blade squeeze at the desk', description: 'Squeeze and hold for five seconds, ten times.' };
  const [first, second, third, fourth, ...rest] = copy.exercises;
  return { ...copy, exercises: [first, second, third, fourth, typed, ...rest.slice(0, 2)] };
}

