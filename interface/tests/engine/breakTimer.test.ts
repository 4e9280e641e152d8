import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BreakTimer, TICK_MS } from '../../engine/breakTimer';
import { timerInputs, type TimerInputs } from '../../engine/timerRecord';
import { STORE_KEYS } from '../../store/localStore';
import { defaultSettings, type TimerState } from '../../store/records';
import { memoryStore } from './fakes';

const T0 = Date.UTC(2024, 4, 6, 9, 0, 0);
const MIN = 60000;

function setup({
  stored,
  inputs = { workMs: 30 * MIN, exerciseMs: 40000, perBreak: 3, autoWork: false },
  displayStepMs,
}: { stored?: unknown; inputs?: Partial<TimerInputs>; displayStepMs?: number } = {}) {
  const mem = memoryStore(stored === undefined ? {} : { [STORE_KEYS.timer]: stored });
  const current: TimerInputs = { workMs: 30 * MIN, exerciseMs: 40000, perBreak: 3, autoWork: false, ...inputs };
  const log: string[] = [];
  const timer = new BreakTimer({
    inputs: () => current,
    callbacks: {
      onBreak: () => log.push('break'),
      onExerciseEnd: (last) => log.push(last ? 'end:last' : 'end'),
    },
    store: mem.store,
    displayStepMs,
  });
  const record = () => mem.stored(STORE_KEYS.timer) as TimerState;
  return { timer, log, record, inputs: current, writes: () => mem.storage.writes.get(STORE_KEYS.timer) ?? 0 };
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(T0);
});
afterEach(() => {
  vi.useRealTimers();
});

describe('timer inputs', () => {
  it.each([
    [2, 3, 40000],
    [2, 1, 120000],
    [1, 3, 20000],
    [1, 7, 8571],
  ])('%i break minutes over %i exercises give %i ms each', (exerciseMinutes, perBreak, ms) => {
    expect(timerInputs({ ...defaultSettings, exerciseMinutes }, perBreak).exerciseMs).toBe(ms);
  });
});

describe('transitions', () => {
  it('runs a full cycle with automatic return: idle, working, alert, snoozed, alert, three exercises, working', () => {
    const { timer, log, record } = setup({ inputs: { autoWork: true } });
    timer.start();
    expect(timer.view().phase).toBe('idle');

    timer.startWork();
    expect(record()).toEqual({ phase: 'working', endsAt: T0 + 30 * MIN, durationMs: 30 * MIN });
    vi.advanceTimersByTime(30 * MIN - 1);
    expect(timer.view().phase).toBe('working');
    vi.advanceTimersByTime(1);
    expect(record()).toEqual({ phase: 'alert', endsAt: null, durationMs: 0 });
    expect(log).toEqual(['break']);

    timer.snooze(3 * MIN);
    expect(record()).toEqual({ phase: 'snoozed', endsAt: Date.now() + 3 * MIN, durationMs: 3 * MIN });
    vi.advanceTimersByTime(3 * MIN);
    expect(timer.view().phase).toBe('alert');
    expect(log).toEqual(['break', 'break']);

    timer.go();
    expect(record()).toEqual({ phase: 'exercising', endsAt: Date.now() + 40000, durationMs: 40000, step: 0 });
    vi.advanceTimersByTime(40000);
    expect(record().step).toBe(1);
    vi.advanceTimersByTime(40000);
    expect(record().step).toBe(2);
    vi.advanceTimersByTime(40000);
    expect(record()).toEqual({ phase: 'working', endsAt: Date.now() + 30 * MIN, durationMs: 30 * MIN });
    expect(log).toEqual(['break', 'break', 'end', 'end', 'end:last']);
  });

  it('waits in back after the last exercise when automatic return is off, and Back to work starts work', () => {
    const { timer, log, record } = setup({ inputs: { perBreak: 1 } });
    timer.start();
    timer.startWork();
    vi.advanceTimersByTime(30 * MIN);
    timer.go();
    vi.advanceTimersByTime(40000);
    expect(record()).toEqual({ phase: 'back', endsAt: null, durationMs: 0 });
    expect(log).toEqual(['break', 'end:last']);
    vi.advanceTimersByTime(10 * MIN);
    expect(timer.view().phase).toBe('back');
    timer.startWork();
    expect(record().phase).toBe('working');
  });

  it('ends an exercise on finishExercise once, and its countdown does not end it again', () => {
    const { timer, log, record } = setup();
    timer.start();
    timer.go();
    vi.advanceTimersByTime(10000);
    timer.finishExercise();
    expect(record()).toEqual({ phase: 'exercising', endsAt: Date.now() + 40000, durationMs: 40000, step: 1 });
    vi.advanceTimersByTime(30000);
    expect(record().step).toBe(1);
    expect(log).toEqual(['end']);
  });

  it('starts a full work period at once on finishExercise at the last step with automatic return', () => {
    const { timer, log, record } = setup({ inputs: { autoWork: true } });
    timer.start();
    timer.go();
    timer.finishExercise();
    timer.finishExercise();
    vi.advanceTimersByTime(5000);
    timer.finishExercise();
    expect(log).toEqual(['end', 'end', 'end:last']);
    expect(record()).toEqual({ phase: 'working', endsAt: Date.now() + 30 * MIN, durationMs: 30 * MIN });
  });

  it.each(['working', 'snoozed', 'exercising', 'alert', 'back'] as const)('stop from %s calls nothing and leaves no timer', (phase) => {
    const { timer, log, record } = setup();
    timer.start();
    if (phase === 'working') timer.startWork();
    if (phase === 'snoozed') timer.snooze(MIN);
    if (phase === 'exercising') timer.go();
    if (phase === 'alert' || phase === 'back') {
      timer.startWork();
      vi.advanceTimersByTime(30 * MIN);
      log.length = 0;
    }
    if (phase === 'back') {
      timer.go();
      timer.finishExercise();
      timer.finishExercise();
      timer.finishExercise();
      log.length = 0;
    }
    expect(timer.view().phase).toBe(phase);
    timer.stop();
    expect(record()).toEqual({ phase: 'idle', endsAt: null, durationMs: 0 });
    expect(vi.getTimerCount()).toBe(0);
    vi.advanceTimersByTime(60 * MIN);
    expect(log).toEqual([]);
  });

  it('reads its inputs at each transition and never changes a running countdown', () => {
    const { timer, record, inputs } = setup();
    timer.start();
    timer.startWork();
    inputs.workMs = 5 * MIN;
    vi.advanceTimersByTime(5 * MIN);
    expect(timer.view().phase).toBe('working');
    vi.advanceTimersByTime(25 * MIN);
    expect(timer.view().phase).toBe('alert');
    timer.go();
    // The count of this moment decides whether an exercise is the last.
    inputs.perBreak = 1;
    timer.finishExercise();
    expect(record().phase).toBe('back');
  });
});

describe('published values', () => {
  it('ticks every 250 ms only while a countdown runs', () => {
    const { timer } = setup();
    timer.start();
    const seen: number[] = [];
    timer.subscribe(() => seen.push(timer.view().remainingMs));
    vi.advanceTimersByTime(TICK_MS * 4);
    expect(seen).toEqual([]);
    timer.startWork();
    seen.length = 0;
    vi.advanceTimersByTime(TICK_MS * 2);
    expect(seen).toEqual([30 * MIN - 250, 30 * MIN - 500]);
    expect(vi.getTimerCount()).toBe(2);
    vi.advanceTimersByTime(30 * MIN);
    expect(timer.view().phase).toBe('alert');
    expect(vi.getTimerCount()).toBe(0);
  });

  it('ticks a display of whole seconds once a second, and ends a slept-through countdown within a second', () => {
    const { timer, log } = setup({ displayStepMs: 1000 });
    timer.start();
    const texts: number[] = [];
    timer.subscribe(() => texts.push(timer.view().remainingMs));
    timer.startWork();
    texts.length = 0;
    vi.advanceTimersByTime(2700);
    expect(texts).toEqual([30 * MIN - 1000, 30 * MIN - 2000]);

    // A stop during a tick stops the ticking; started again, it ticks from the new start.
    timer.stop();
    vi.advanceTimersByTime(200);
    expect(vi.getTimerCount()).toBe(0);
    timer.startWork();
    texts.length = 0;
    vi.setSystemTime(Date.now() + 45 * MIN);
    vi.advanceTimersByTime(999);
    expect(log).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(log).toEqual(['break']);

    // A short exercise ticks no faster: its display too changes only with the seconds.
    timer.go();
    texts.length = 0;
    vi.advanceTimersByTime(2000);
    expect(texts).toEqual([40000 - 1000, 40000 - 2000]);
  });

  it('stops the tick while the page is hidden, draws at once when shown, and still ends on time', () => {
    const page = { hidden: false, listeners: new Set<() => void>() };
    const flip = (hidden: boolean) => {
      page.hidden = hidden;
      for (const listener of page.listeners) listener();
    };
    const log: string[] = [];
    const timer = new BreakTimer({
      inputs: () => timerInputs(defaultSettings, 1),
      callbacks: { onBreak: () => log.push('break'), onExerciseEnd: () => {} },
      store: memoryStore({}).store,
      visibility: {
        hidden: () => page.hidden,
        watch: (listener) => {
          page.listeners.add(listener);
          return () => page.listeners.delete(listener);
        },
      },
    });
    timer.start();
    timer.startWork();
    const seen: number[] = [];
    timer.subscribe(() => seen.push(timer.view().remainingMs));

    flip(true);
    expect(vi.getTimerCount()).toBe(1); // the countdown's end only
    vi.advanceTimersByTime(10 * MIN);
    expect(seen).toEqual([]);

    flip(false);
    expect(seen).toEqual([defaultSettings.workMinutes * MIN - 10 * MIN]);
    vi.advanceTimersByTime(TICK_MS);
    expect(seen).toHaveLength(2);

    flip(true);
    vi.advanceTimersByTime(defaultSettings.workMinutes * MIN);
    expect(log).toEqual(['break']);
    expect(timer.view().phase).toBe('alert');

    timer.dispose();
    expect(page.listeners.size).toBe(0);
  });

  it('gives the remaining time from the wall clock, with the countdown\'s length', () => {
    const { timer } = setup();
    timer.start();
    timer.startWork();
    vi.advanceTimersByTime(15 * MIN);
    expect(timer.view()).toMatchObject({ remainingMs: 15 * MIN, durationMs: 30 * MIN, step: 0 });
  });

  it.each(['idle', 'alert', 'back'] as const)('reads 0 remaining and 0 length in %s', (phase) => {
    const { timer } = setup({ stored: { phase, endsAt: null, durationMs: 0 } });
    timer.start();
    expect(timer.view()).toMatchObject({ phase, remainingMs: 0, durationMs: 0 });
  });

  it('writes the record after every change', () => {
    const { timer, writes } = setup();
    timer.start();
    expect(writes()).toBe(1);
    timer.startWork();
    timer.stop();
    expect(writes()).toBe(3);
  });
});

describe('start-up', () => {
  it.each([
    ['an unknown phase', { phase: 'napping', endsAt: null, durationMs: 0 }],
    ['no object', [1, 2]],
    ['a text end', { phase: 'working', endsAt: 'soon', durationMs: 0 }],
    ['unparsable text', undefined],
  ])('starts idle from %s and writes the idle record back', (_name, stored) => {
    const mem = memoryStore(stored === undefined ? {} : { [STORE_KEYS.timer]: stored });
    if (stored === undefined) mem.storage.setItem(STORE_KEYS.timer, '{"phase":');
    const log: string[] = [];
    const timer = new BreakTimer({
      inputs: () => timerInputs(defaultSettings, 1),
      callbacks: { onBreak: () => log.push('break'), onExerciseEnd: () => log.push('end') },
      store: mem.store,
    });
    timer.start();
    expect(timer.view().phase).toBe('idle');
    expect(mem.stored(STORE_KEYS.timer)).toEqual({ phase: 'idle', endsAt: null, durationMs: 0 });
    expect(log).toEqual([]);
  });

  it('turns a working record overdue by ten minutes into alert right after start, calling onBreak once', () => {
    const { timer, log, record } = setup({ stored: { phase: 'working', endsAt: T0 - 10 * MIN, durationMs: 30 * MIN } });
    expect(timer.view().phase).toBe('working');
    timer.start();
    vi.advanceTimersByTime(0);
    expect(record()).toEqual({ phase: 'alert', endsAt: null, durationMs: 0 });
    vi.advanceTimersByTime(60 * MIN);
    expect(log).toEqual(['break']);
  });

  it('ends an overdue exercise at step 1 of 3 once and starts step 2 with a full length', () => {
    const { timer, log, record } = setup({
      stored: { phase: 'exercising', endsAt: T0 - 5 * MIN, durationMs: 40000, step: 1 },
    });
    timer.start();
    vi.advanceTimersByTime(0);
    expect(log).toEqual(['end']);
    expect(record()).toEqual({ phase: 'exercising', endsAt: T0 + 40000, durationMs: 40000, step: 2 });
    vi.advanceTimersByTime(39999);
    expect(log).toEqual(['end']);
  });

  it('keeps a countdown that is still running and ends it at its stored instant', () => {
    const { timer, log } = setup({ stored: { phase: 'snoozed', endsAt: T0 + 90000, durationMs: 180000 } });
    timer.start();
    expect(timer.view()).toMatchObject({ remainingMs: 90000, durationMs: 180000 });
    vi.advanceTimersByTime(89999);
    expect(log).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(log).toEqual(['break']);
  });

  it.each([
    ['an exercise ending in 2286', { phase: 'exercising', endsAt: Date.UTC(2286, 0, 1), durationMs: 120000, step: 0 }, 'end'],
    ['work ending five hours ahead', { phase: 'working', endsAt: T0 + 300 * MIN, durationMs: 30 * MIN }, 'break'],
  ])('starts %s, further ahead than its length, with its whole length', (_name, stored, ending) => {
    const { timer, log, record } = setup({ stored });
    timer.start();
    expect(timer.view()).toMatchObject({ remainingMs: stored.durationMs, durationMs: stored.durationMs });
    expect(record().endsAt).toBe(T0 + stored.durationMs);
    vi.advanceTimersByTime(stored.durationMs);
    expect(log).toEqual([ending]);
  });

  it('keeps the time left within the length when the clock is set back during a countdown', () => {
    const { timer, log, record } = setup();
    timer.start();
    timer.startWork();
    vi.setSystemTime(T0 - 60 * MIN);
    vi.advanceTimersByTime(TICK_MS);
    expect(timer.view().remainingMs).toBe(30 * MIN);
    expect(record().endsAt).toBe(Date.now() + 30 * MIN);
    vi.advanceTimersByTime(30 * MIN);
    expect(log).toEqual(['break']);
  });

  it.each(['alert', 'back'] as const)('restores %s unchanged and calls nothing', (phase) => {
    const { timer, log, record } = setup({ stored: { phase, endsAt: null, durationMs: 0 } });
    timer.start();
    vi.advanceTimersByTime(60 * MIN);
    expect(record()).toEqual({ phase, endsAt: null, durationMs: 0 });
    expect(log).toEqual([]);
  });

  it('acts on a countdown that ended during a sleep at the next tick', () => {
    const { timer, log } = setup();
    timer.start();
    timer.startWork();
    // The machine sleeps: the wall clock jumps past the end before any timer runs.
    vi.setSystemTime(T0 + 45 * MIN);
    expect(timer.view().remainingMs).toBe(30 * MIN);
    vi.advanceTimersByTime(TICK_MS);
    expect(log).toEqual(['break']);
    expect(timer.view().phase).toBe('alert');
  });

  describe('with the page hidden, so no tick runs', () => {
    const hiddenSetup = () => {
      const log: string[] = [];
      const timer = new BreakTimer({
        inputs: () => timerInputs(defaultSettings, 1),
        callbacks: { onBreak: () => log.push(`break at ${(Date.now() - T0) / MIN}`), onExerciseEnd: () => {} },
        store: memoryStore({}).store,
        visibility: { hidden: () => true, watch: () => () => {} },
      });
      timer.start();
      timer.startWork();
      return { timer, log };
    };

    it('acts on an end passed during a sleep when rechecked, once', () => {
      const { timer, log } = hiddenSetup();
      vi.setSystemTime(T0 + 45 * MIN);
      timer.recheck();
      timer.recheck();
      expect(log).toEqual(['break at 45']);
      vi.advanceTimersByTime(60 * MIN);
      expect(log).toEqual(['break at 45']);
    });

    it('arms the end anew on a recheck after the clocks moved apart, so the break comes on the wall clock’s time', () => {
      const { timer, log } = hiddenSetup();
      vi.advanceTimersByTime(5 * MIN);
      // A ten-minute sleep: the wall clock moves on, the timers' clock does not.
      vi.setSystemTime(T0 + 15 * MIN);
      timer.recheck();
      vi.advanceTimersByTime(15 * MIN);
      expect(log).toEqual(['break at 30']);
    });

    it('keeps the armed end when the clocks agree', () => {
      const { timer, log } = hiddenSetup();
      vi.advanceTimersByTime(5 * MIN);
      timer.recheck();
      vi.advanceTimersByTime(25 * MIN);
      expect(log).toEqual(['break at 30']);
    });
  });

  it('still moves on when a response throws', () => {
    const mem = memoryStore();
    const timer = new BreakTimer({
      inputs: () => timerInputs(defaultSettings, 1),
      callbacks: {
        onBreak: () => {
          throw new Error('no sound');
        },
        onExerciseEnd: () => {},
      },
      store: mem.store,
    });
    timer.start();
    timer.snooze(MIN);
    expect(() => vi.advanceTimersByTime(MIN)).toThrow('no sound');
    expect(timer.view().phase).toBe('alert');
    expect((mem.stored(STORE_KEYS.timer) as TimerState).phase).toBe('alert');
  });
});
