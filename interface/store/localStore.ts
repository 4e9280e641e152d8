// The interface's persistent store: one text per key in the web view's local
// storage. Reading never fails (anything unusable gives the key's default) and a
// failed write is dropped: the in-memory state stays the truth and the next
// change writes again. The activity log and the own sets are such in-memory
// lists here, read once.
import {
  activityFrom,
  setsFrom,
  settingsFrom,
  textFrom,
  timerFrom,
  userExercisesFrom,
} from './recordShapes';
import { PersistedList } from './persistedList';
import type { ActivityRecord, ExerciseSet, Settings, TimerState, UserExercise } from './records';

export { makeId } from './ids';
export { isoTime } from './isoTime';

/** What the store needs of the web view's storage; both calls may throw. */
export interface StorageLike {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}

/** Every key the program uses. The dismissed update and the language are plain text, the rest JSON. */
export const STORE_KEYS = {
  settings: 'zt.settings',
  timer: 'zt.timer',
  stats: 'zt.stats',
  customSets: 'zt.customSets',
  userExercises: 'zt.userExercises',
  currentExercise: 'zt.currentExercise',
  seriesStart: 'zt.seriesStart',
  updateDismissed: 'zt.updateDismissed',
  language: 'zt.language',
} as const;

/** An update offer as far as dismissing it goes. */
export interface UpdateRef {
  id: string;
}

// Merely touching window.localStorage throws where storage is disabled, so it is looked up per call.
function browserStorage(): StorageLike | null {
  return typeof window === 'undefined' ? null : window.localStorage;
}

export class LocalStore {
  private readonly storage: () => StorageLike | null;

  /** `storage` defaults to the web view's local storage; a function is asked on every call. */
  constructor(storage: StorageLike | (() => StorageLike | null) | null = browserStorage) {
    this.storage = typeof storage === 'function' ? storage : () => storage;
  }

  /** The stored text, or null when absent or when the storage cannot be read. */
  readonly readText = (key: string): string | null => {
    try {
      return this.storage()?.getItem(key) ?? null;
    } catch {
      return null;
    }
  };

  readonly writeText = (key: string, text: string): void => {
    try {
      this.storage()?.setItem(key, text);
    } catch {
      // Unavailable or full: the caller goes on with its in-memory state.
    }
  };

  /** The parsed value, or `fallback` when the key is absent, empty, unparsable or unreadable. */
  readonly readJson = (key: string, fallback: unknown): unknown => {
    const text = this.readText(key);
    if (!text) return fallback;
    try {
      return JSON.parse(text) as unknown;
    } catch {
      return fallback;
    }
  };

  readonly writeJson = (key: string, value: unknown): void => {
    let text: string | undefined;
    try {
      text = JSON.stringify(value);
    } catch {
      return;
    }
    if (text !== undefined) this.writeText(key, text);
  };

  readonly loadSettings = (): Settings => settingsFrom(this.readJson(STORE_KEYS.settings, {}));

  readonly saveSettings = (settings: Settings): void => this.writeJson(STORE_KEYS.settings, settings);

  private readonly activity = new PersistedList<ActivityRecord>(
    () => activityFrom(this.readJson(STORE_KEYS.stats, [])),
    (log) => this.writeJson(STORE_KEYS.stats, log),
  );

  private readonly sets = new PersistedList<ExerciseSet>(
    () => setsFrom(this.readJson(STORE_KEYS.customSets, [])),
    (sets) => this.writeJson(STORE_KEYS.customSets, sets),
  );

  readonly loadActivity = (): readonly ActivityRecord[] => this.activity.current();

  /** Returns the new log, which replaces the caller's copy. */
  readonly appendActivity = (record: ActivityRecord): readonly ActivityRecord[] =>
    this.activity.update((log) => [...log, record]);

  readonly loadSets = (): readonly ExerciseSet[] => this.sets.current();

  /** A new id goes to the end; a known id is replaced where it stands. */
  readonly upsertSet = (set: ExerciseSet): readonly ExerciseSet[] =>
    this.sets.update((sets) => {
      const at = sets.findIndex((stored) => stored.id === set.id);
      return at < 0 ? [...sets, set] : sets.map((stored, i) => (i === at ? set : stored));
    });

  /** Writes the list back even when no set had that id. */
  readonly deleteSet = (id: string): readonly ExerciseSet[] => this.sets.update((sets) => sets.filter((set) => set.id !== id));

  /** The stored timer record, or null when there is none usable (the timer then starts idle). */
  readonly loadTimer = (): TimerState | null => timerFrom(this.readJson(STORE_KEYS.timer, null));

  readonly saveTimer = (state: TimerState): void => this.writeJson(STORE_KEYS.timer, state);

  readonly loadCurrentExercise = (): string | null => textFrom(this.readJson(STORE_KEYS.currentExercise, null));

  readonly saveCurrentExercise = (id: string | null): void => this.writeJson(STORE_KEYS.currentExercise, id);

  readonly loadSeriesStart = (): string | null => textFrom(this.readJson(STORE_KEYS.seriesStart, null));

  readonly saveSeriesStart = (time: string | null): void => this.writeJson(STORE_KEYS.seriesStart, time);

  readonly loadUserExercises = (): UserExercise[] =>
    userExercisesFrom(this.readJson(STORE_KEYS.userExercises, []));

  readonly saveUserExercises = (exercises: readonly UserExercise[]): void =>
    this.writeJson(STORE_KEYS.userExercises, exercises);

  readonly isUpdateDismissed = (update: UpdateRef): boolean =>
    this.readText(STORE_KEYS.updateDismissed) === update.id;

  /** Stored as the bare id, not as JSON. */
  readonly dismissUpdate = (update: UpdateRef): void => this.writeText(STORE_KEYS.updateDismissed, update.id);

  /** The cached language code, or null when none is cached. */
  readonly loadCachedLanguage = (): string | null => this.readText(STORE_KEYS.language) || null;

  readonly cacheLanguage = (code: string): void => this.writeText(STORE_KEYS.language, code);
}

/** The store over the web view's local storage. */
export const localStore = new LocalStore();

export const {
  readJson,
  writeJson,
  loadSettings,
  saveSettings,
  loadActivity,
  appendActivity,
  loadSets,
  upsertSet,
  deleteSet,
  loadTimer,
  saveTimer,
  loadCurrentExercise,
  saveCurrentExercise,
  loadSeriesStart,
  saveSeriesStart,
  isUpdateDismissed,
  dismissUpdate,
} = localStore;
