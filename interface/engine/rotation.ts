// The rotation's state for the life of the main screen: the active group's
// list, the current position, the activity log, the series start and the
// current day, with every rule that moves the position.
import { PRESET_IDS, type Translate } from '../catalog';
import { translate as interfaceTranslate } from '../store/i18n';
import { isoTime, localStore, type LocalStore } from '../store/localStore';
import type { ActivityRecord, ExerciseSet, IsoTime, UserExercise } from '../store/records';
import { dayKeyOf, type DayKey } from './dayKey';
import { canRestartSeries, dailyCount, dayTally, nextExerciseChoice, startPosition, type DayTally } from './dailyProgress';
import {
  blockIndexOf,
  blocksOf,
  effectivePerBreak,
  resolveGroup,
  type Block,
  type RotationItem,
} from './rotationItems';

/** How often the day is checked while the interface runs. */
export const DAY_CHECK_MS = 60000;

/** The group that stands in when the active set is deleted. */
const FALLBACK_GROUP = PRESET_IDS[0];

export type RotationStore = Pick<
  LocalStore,
  'loadActivity' | 'appendActivity' | 'loadCurrentExercise' | 'saveCurrentExercise' | 'loadSeriesStart' | 'saveSeriesStart'
>;

/** What the list is made from; the main screen owns all of it. */
export interface RotationSources {
  groupId: string;
  sets: readonly ExerciseSet[];
  userExercises: readonly UserExercise[];
  /** Only its changes matter: preset names are translated anew when it changes. */
  language: string;
}

export interface RotationOptions {
  sources: RotationSources;
  store?: RotationStore;
  translate?: Translate;
  now?: () => number;
  /** The active group changed here (choose group, a saved or deleted set); the screen stores it in the settings. */
  onGroupChange?: (groupId: string) => void;
  /** A new day began; the screen closes its restart confirmation. */
  onNewDay?: () => void;
}

/** Everything the main screen draws from the rotation. */
export interface RotationView {
  items: readonly RotationItem[];
  /** Always below the list length. */
  position: number;
  current: RotationItem;
  /** The effective count: exercises in one break. */
  perBreak: number;
  blocks: readonly Block[];
  currentBlock: number;
  tally: DayTally;
  dailyCount: number;
  canRestart: boolean;
  day: DayKey;
  log: readonly ActivityRecord[];
  seriesStart: IsoTime | null;
}

export class Rotation {
  private sources: RotationSources;
  private lastSources: RotationSources;
  private resolved: { items: RotationItem[]; perBreak: number } | null = null;
  private log: readonly ActivityRecord[];
  private seriesStart: IsoTime | null;
  private position: number;
  private day: DayKey;
  private savedCurrentId: string | null = null;
  private cachedView: RotationView | null = null;
  private readonly listeners = new Set<() => void>();
  private readonly store: RotationStore;
  private readonly translate: Translate;
  private readonly now: () => number;
  private readonly onGroupChange: (groupId: string) => void;
  private readonly onNewDay: () => void;

  constructor({
    sources,
    store = localStore,
    translate = interfaceTranslate,
    now = Date.now,
    onGroupChange = () => {},
    onNewDay = () => {},
  }: RotationOptions) {
    this.sources = sources;
    this.lastSources = sources;
    this.store = store;
    this.translate = translate;
    this.now = now;
    this.onGroupChange = onGroupChange;
    this.onNewDay = onNewDay;
    this.log = store.loadActivity();
    this.seriesStart = store.loadSeriesStart();
    this.day = dayKeyOf(now());
    this.position = startPosition(this.ids(), this.log, this.seriesStart, store.loadCurrentExercise(), now());
  }

  /**
   * Writes the current exercise once and starts the day check: every minute
   * and whenever the document is hidden or shown again. Returns the stop.
   */
  start(doc: Document | null = typeof document === 'undefined' ? null : document): () => void {
    this.saveCurrent(true);
    const check = () => this.dayCheck();
    const timer = setInterval(check, DAY_CHECK_MS);
    doc?.addEventListener('visibilitychange', check);
    return () => {
      clearInterval(timer);
      doc?.removeEventListener('visibilitychange', check);
    };
  }

  /**
   * Takes the screen's current sources. The position stays; the list is
   * rebuilt on next use when anything it is made from changed.
   */
  setSources(sources: RotationSources): void {
    // Only what changed since the screen last passed it is taken, so a render
    // that still carries the old group cannot undo a choice made here.
    const last = this.lastSources;
    this.lastSources = sources;
    const changed = (Object.keys(sources) as (keyof RotationSources)[]).filter((key) => sources[key] !== last[key]);
    if (changed.length === 0) return;
    this.sources = { ...this.sources, ...Object.fromEntries(changed.map((key) => [key, sources[key]])) };
    this.resolved = null;
    this.cachedView = null;
  }

  /** Writes the current exercise's id when it differs from the one last written. */
  saveCurrent(always = false): void {
    const id = this.currentItem().id;
    if (!always && id === this.savedCurrentId) return;
    this.savedCurrentId = id;
    this.store.saveCurrentExercise(id);
  }

  /** Logs the current exercise as done and moves on to the next one not done today. */
  readonly exerciseDone = (): void => {
    const record: ActivityRecord = { exerciseId: this.currentItem().id, status: 'done', at: isoTime(this.now()) };
    this.log = this.store.appendActivity(record);
    this.setPosition(nextExerciseChoice(this.ids(), this.position + 1, this.log, this.seriesStart, this.now()));
  };

  readonly chooseGroup = (groupId: string): void => {
    this.sources = { ...this.sources, groupId };
    this.resolved = null;
    this.setPosition(nextExerciseChoice(this.ids(), 0, this.log, this.seriesStart, this.now()));
    this.onGroupChange(groupId);
  };

  /** After the set editor saved `set`; `sets` is the stored list that now holds it. */
  readonly setSaved = (set: ExerciseSet, sets: readonly ExerciseSet[]): void => {
    const currentId = this.currentItem().id;
    this.sources = { ...this.sources, sets };
    this.resolved = null;
    if (set.id !== this.sources.groupId) {
      this.chooseGroup(set.id);
      return;
    }
    const at = set.exercises.findIndex((entry) => entry.id === currentId);
    this.setPosition(at >= 0 ? at : nextExerciseChoice(this.ids(), 0, this.log, this.seriesStart, this.now()));
  };

  /** After the set with `id` was deleted; `sets` is the stored list without it. */
  readonly setDeleted = (id: string, sets: readonly ExerciseSet[]): void => {
    this.sources = { ...this.sources, sets };
    this.resolved = null;
    if (id === this.sources.groupId) {
      this.chooseGroup(FALLBACK_GROUP);
      return;
    }
    this.changed();
  };

  /** Starts today's list over from now on; the log keeps every record. */
  readonly restartSeries = (): void => {
    this.seriesStart = isoTime(this.now());
    this.store.saveSeriesStart(this.seriesStart);
    this.setPosition(0);
  };

  /** On a new day the list starts again from the top. */
  readonly dayCheck = (): void => {
    const today = dayKeyOf(this.now());
    if (today === this.day) return;
    this.day = today;
    this.setPosition(0);
    this.onNewDay();
  };

  view(): RotationView {
    if (this.cachedView) return this.cachedView;
    const { items, perBreak } = this.group();
    const count = effectivePerBreak(perBreak, items.length);
    const position = this.position % items.length;
    const tally = dayTally(this.log, this.day, this.seriesStart);
    this.cachedView = {
      items,
      position,
      current: items[position],
      perBreak: count,
      blocks: blocksOf(items, count),
      currentBlock: blockIndexOf(position, items.length, count),
      tally,
      dailyCount: dailyCount(this.log, this.day, this.seriesStart),
      canRestart: canRestartSeries(tally, position),
      day: this.day,
      log: this.log,
      seriesStart: this.seriesStart,
    };
    return this.cachedView;
  }

  /** Called after every change the rotation makes itself. */
  subscribe(listener: () => void): () => void {
    const entry = () => listener();
    this.listeners.add(entry);
    return () => {
      this.listeners.delete(entry);
    };
  }

  private group(): { items: RotationItem[]; perBreak: number } {
    if (!this.resolved) {
      const { groupId, sets, userExercises } = this.sources;
      const resolved = resolveGroup(groupId, sets, userExercises, this.translate);
      // A set saved empty by an older version would leave nothing to rotate through.
      this.resolved =
        resolved.items.length > 0 ? resolved : resolveGroup(FALLBACK_GROUP, [], userExercises, this.translate);
    }
    return this.resolved;
  }

  private ids(): string[] {
    return this.group().items.map((item) => item.id);
  }

  private currentItem(): RotationItem {
    const { items } = this.group();
    return items[this.position % items.length];
  }

  private setPosition(position: number): void {
    this.position = position;
    this.changed();
  }

  private changed(): void {
    this.cachedView = null;
    this.saveCurrent();
    for (const listener of [...this.listeners]) listener();
  }
}
