// The break timer: one record, written through after every change, driven by
// one countdown-end timer armed from the record's absolute end instant and a
// display tick while a countdown runs and the page is shown, as often as what
// it draws changes (tickPace.ts). Timers do not advance while the machine
// sleeps, so the end is also checked against the wall clock on every tick and
// whenever the owner calls `recheck`.
import { localStore, type LocalStore } from '../store/localStore';
import { hasDrifted, monotonicNow, type ClockMark } from './clockDrift';
import { nextTickDelay, QUICK_TICK_MS } from './tickPace';
import type { TimerPhase, TimerState } from '../store/records';
import {
  boundedRecord,
  countdownEnd,
  exerciseEnd,
  exercisingRecord,
  idleRecord,
  remainingMs,
  restoredRecord,
  snoozedRecord,
  stepOf,
  workingRecord,
  type TimerInputs,
} from './timerRecord';

/** The display refresh while a countdown runs, unless the display says it moves more slowly. */
export const TICK_MS = QUICK_TICK_MS;

// Longer delays overflow the platform's timers and would fire at once.
const MAX_TIMER_DELAY_MS = 2 ** 31 - 1;

export interface BreakTimerCallbacks {
  /** A work or snooze countdown ended; the phase is now `alert`. */
  onBreak(): void;
  /** An exercise of the break ended; `last` is true for the break's last one. */
  onExerciseEnd(last: boolean): void;
}

/** What the main screen draws. */
export interface TimerView {
  phase: TimerPhase;
  endsAt: number | null;
  durationMs: number;
  step: number;
  remainingMs: number;
}

export type TimerStore = Pick<LocalStore, 'loadTimer' | 'saveTimer'>;

/** Whether the page is shown; a hidden page draws nothing, so it needs no display tick. */
export interface PageVisibility {
  hidden(): boolean;
  /** Calls `listener` on every change; returns the stop. */
  watch(listener: () => void): () => void;
}

export function documentVisibility(doc: Document | null = typeof document === 'undefined' ? null : document): PageVisibility {
  return {
    hidden: () => doc?.hidden ?? false,
    watch(listener) {
      doc?.addEventListener('visibilitychange', listener);
      return () => doc?.removeEventListener('visibilitychange', listener);
    },
  };
}

export interface BreakTimerOptions {
  /** Read anew at every transition, so a change never alters a countdown that already runs. */
  inputs: () => TimerInputs;
  callbacks: BreakTimerCallbacks;
  store?: TimerStore;
  now?: () => number;
  /** A clock that stands still while the machine sleeps, as the platform's timers do. */
  monotonic?: () => number;
  visibility?: PageVisibility;
  /**
   * The shortest time between two changes of what the display draws: a display that changes
   * only as the text's whole seconds pass gives 1000, and then ticks only as often as that
   * (tickPace.ts). Without it every countdown ticks every `TICK_MS`.
   */
  displayStepMs?: number;
}

export class BreakTimer {
  private record: TimerState;
  private clock: number;
  private readonly inputs: () => TimerInputs;
  private callbacks: BreakTimerCallbacks;
  private readonly store: TimerStore;
  private readonly now: () => number;
  private readonly monotonic: () => number;
  /** Both clocks when the end timer was armed. */
  private armedAt: ClockMark | null = null;
  private readonly visibility: PageVisibility;
  private readonly displayStepMs: number;
  private stopWatching: (() => void) | null = null;
  private endTimer: ReturnType<typeof setTimeout> | null = null;
  private tickTimer: ReturnType<typeof setTimeout> | null = null;
  private tickFor: number | null = null;
  private cachedView: TimerView | null = null;
  private readonly listeners = new Set<() => void>();

  /** Reads the stored record; nothing runs until `start`. */
  constructor({
    inputs,
    callbacks,
    store = localStore,
    now = Date.now,
    monotonic = monotonicNow,
    visibility = documentVisibility(),
    displayStepMs = 0,
  }: BreakTimerOptions) {
    this.inputs = inputs;
    this.callbacks = callbacks;
    this.store = store;
    this.now = now;
    this.monotonic = monotonic;
    this.visibility = visibility;
    this.displayStepMs = displayStepMs;
    this.clock = now();
    this.record = restoredRecord(store.loadTimer(), this.clock);
  }

  /**
   * Writes back the record start-up settled on and arms its countdown. A
   * countdown that ran out while the program was closed ends right after this,
   * with its one normal transition.
   */
  start(): void {
    this.store.saveTimer(this.record);
    this.stopWatching ??= this.visibility.watch(this.visibilityChanged);
    this.schedule();
  }

  /** Cancels both timers; the record stays as written. */
  dispose(): void {
    this.stopWatching?.();
    this.stopWatching = null;
    this.clearEndTimer();
    this.clearTick();
  }

  setCallbacks(callbacks: BreakTimerCallbacks): void {
    this.callbacks = callbacks;
  }

  readonly startWork = (): void => {
    this.clock = this.now();
    this.commit(workingRecord(this.clock, this.inputs()));
  };

  readonly go = (): void => {
    this.clock = this.now();
    this.commit(exercisingRecord(this.clock, this.inputs(), 0));
  };

  readonly snooze = (ms: number): void => {
    this.clock = this.now();
    this.commit(snoozedRecord(this.clock, ms));
  };

  /** Ends the running exercise now, as its countdown would. */
  readonly finishExercise = (): void => {
    this.clock = this.now();
    this.endExercise(stepOf(this.record));
  };

  readonly stop = (): void => {
    this.commit(idleRecord());
  };

  /**
   * Ends a countdown whose end instant has passed although its timer has not
   * fired (the machine slept), and arms the timer anew when the wall clock and
   * the monotonic clock moved apart. For waking, showing and focusing.
   */
  readonly recheck = (): void => {
    if (!this.checkEnd()) this.changed();
  };

  get state(): Readonly<TimerState> {
    return this.record;
  }

  view(): TimerView {
    this.cachedView ??= {
      phase: this.record.phase,
      endsAt: this.record.endsAt,
      durationMs: this.record.durationMs,
      step: stepOf(this.record),
      remainingMs: remainingMs(this.record, this.clock),
    };
    return this.cachedView;
  }

  /** Called after every change of the record or of the clock value. */
  subscribe(listener: () => void): () => void {
    const entry = () => listener();
    this.listeners.add(entry);
    return () => {
      this.listeners.delete(entry);
    };
  }

  private endExercise(step: number): void {
    const { last, next } = exerciseEnd(step, this.clock, this.inputs());
    try {
      this.callbacks.onExerciseEnd(last);
    } finally {
      // A failing response must not leave the cycle stuck on a finished countdown.
      this.commit(next);
    }
  }

  /** The tick's and `recheck`'s work; true when it changed the record (and so told the listeners). */
  private checkEnd(): boolean {
    this.clock = this.now();
    const { endsAt } = this.record;
    if (endsAt === null) return false;
    if (endsAt <= this.clock) {
      this.clearEndTimer();
      this.fire();
      return true;
    }
    // The wall clock may have been set back since the countdown began.
    const moved = this.boundEnd();
    if (moved || (this.armedAt && hasDrifted(this.armedAt, { wall: this.clock, mono: this.monotonic() }))) this.schedule();
    return false;
  }

  private fire(): void {
    this.endTimer = null;
    this.clock = this.now();
    const end = countdownEnd(this.record, this.clock, this.inputs());
    if (end.kind === 'break') {
      try {
        this.callbacks.onBreak();
      } finally {
        this.commit(end.next);
      }
    } else if (end.kind === 'exercise') {
      this.endExercise(stepOf(this.record));
    }
  }

  private commit(next: TimerState): void {
    this.record = next;
    this.store.saveTimer(next);
    this.schedule();
    this.changed();
  }

  private changed(): void {
    this.cachedView = null;
    for (const listener of [...this.listeners]) listener();
  }

  /** Pulls the end back to at most the countdown's length from now; true when it moved. */
  private boundEnd(): boolean {
    const bounded = boundedRecord(this.record, this.now());
    if (bounded === this.record) return false;
    this.record = bounded;
    this.store.saveTimer(bounded);
    this.cachedView = null;
    return true;
  }

  private schedule(): void {
    this.clearEndTimer();
    this.boundEnd();
    const { endsAt } = this.record;
    if (endsAt === null) {
      this.clearTick();
      return;
    }
    this.armedAt = { wall: this.now(), mono: this.monotonic() };
    const delay = Math.max(0, endsAt - this.now());
    if (delay > MAX_TIMER_DELAY_MS) {
      this.endTimer = setTimeout(() => {
        this.endTimer = null;
        this.schedule();
      }, MAX_TIMER_DELAY_MS);
    } else {
      this.endTimer = setTimeout(() => this.fire(), delay);
    }
    if (this.tickFor !== endsAt && !this.visibility.hidden()) {
      this.clearTick();
      this.tickFor = endsAt;
      this.armTick();
    }
  }

  /** Arms the next tick of the countdown the tick is for; each tick arms the one after it. */
  private armTick(): void {
    const delay = nextTickDelay(remainingMs(this.record, this.now()), this.displayStepMs);
    this.tickTimer = setTimeout(() => {
      this.tickTimer = null;
      if (this.checkEnd()) return;
      // Armed before the listeners run, so that one that stops the countdown also stops the tick;
      // a moved end has armed its own tick already.
      if (this.tickFor !== null && this.tickFor === this.record.endsAt && this.tickTimer === null) this.armTick();
      this.changed();
    }, delay);
  }

  private readonly visibilityChanged = (): void => {
    if (this.visibility.hidden()) {
      this.clearTick();
      return;
    }
    // Shown again: act on an end that passed unseen and draw the time now rather than at the next tick.
    if (this.checkEnd()) return;
    this.schedule();
    this.changed();
  };

  private clearEndTimer(): void {
    if (this.endTimer !== null) clearTimeout(this.endTimer);
    this.endTimer = null;
    this.armedAt = null;
  }

  private clearTick(): void {
    if (this.tickTimer !== null) clearTimeout(this.tickTimer);
    this.tickTimer = null;
    this.tickFor = null;
  }
}
