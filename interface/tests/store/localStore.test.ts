import { describe, expect, it } from 'vitest';
import { LocalStore, STORE_KEYS, isoTime, makeId } from '../../store/localStore';
import { defaultSettings, type ActivityRecord, type ExerciseSet, type Settings } from '../../store/records';
import { FullStorage, MemoryStorage, ThrowingStorage, UnreliableStorage } from './fakeStorage';

const T0 = '2024-03-01T09:00:00.000Z';

function set(id: string, name = id): ExerciseSet {
  return {
    id,
    name,
    description: '',
    color: 'teal',
    perBreak: 1,
    exercises: [{ id: `ex_${id}`, name: 'Squat', description: '' }],
    createdAt: T0,
    updatedAt: T0,
  };
}

const done = (exerciseId: string): ActivityRecord => ({ exerciseId, status: 'done', at: T0 });

/** Everything the store reads at start, as one value for comparing. */
function startState(store: LocalStore) {
  return {
    settings: store.loadSettings(),
    timer: store.loadTimer(),
    activity: store.loadActivity(),
    sets: store.loadSets(),
    userExercises: store.loadUserExercises(),
    currentExercise: store.loadCurrentExercise(),
    seriesStart: store.loadSeriesStart(),
    updateDismissed: store.isUpdateDismissed({ id: '1.0.0' }),
    language: store.loadCachedLanguage(),
  };
}

const DEFAULT_START = {
  settings: { ...defaultSettings },
  timer: null,
  activity: [],
  sets: [],
  userExercises: [],
  currentExercise: null,
  seriesStart: null,
  updateDismissed: false,
  language: null,
};

describe('reading never fails', () => {
  it('gives every default on an empty store', () => {
    expect(startState(new LocalStore(new MemoryStorage()))).toEqual(DEFAULT_START);
  });

  it.each([
    ['every call throws', () => new LocalStore(new ThrowingStorage())],
    [
      'reaching the storage throws',
      () =>
        new LocalStore(() => {
          throw new DOMException('denied', 'SecurityError');
        }),
    ],
    ['there is no storage', () => new LocalStore(null)],
  ])('gives every default when %s, and writes go nowhere without an error', (_, makeStore) => {
    const store = makeStore();
    expect(startState(store)).toEqual(DEFAULT_START);
    expect(() => {
      store.saveSettings({ ...defaultSettings, theme: 'dark' });
      store.saveTimer({ phase: 'working', endsAt: 1, durationMs: 1 });
      store.saveCurrentExercise('neck_rolls');
      store.saveSeriesStart(T0);
      store.dismissUpdate({ id: '1.0.0' });
      store.cacheLanguage('ru');
    }).not.toThrow();
    // The caller still gets the new in-memory state.
    expect(store.appendActivity(done('a'))).toEqual([done('a')]);
    expect(store.upsertSet(set('set_1'))).toEqual([set('set_1')]);
    expect(store.deleteSet('set_1')).toEqual([]);
  });

  // Stored texts that are absent, empty, unparsable or of another shape than the key's record.
  const unusable: [key: string, texts: string[]][] = [
    [STORE_KEYS.settings, ['', '{', 'nul', 'null', '[]', '[{"theme":"dark"}]', '42', '"dark"', 'true']],
    [
      STORE_KEYS.timer,
      [
        '',
        '{"phase":',
        'null',
        '[]',
        '7',
        '"idle"',
        '{"phase":"sleeping","endsAt":null,"durationMs":0}',
        '{"endsAt":null,"durationMs":0}',
        '{"phase":"working","endsAt":"soon","durationMs":1000}',
        '{"phase":"working","endsAt":5,"durationMs":null}',
        '{"phase":"exercising","endsAt":5,"durationMs":40000,"step":"1"}',
        // Lengths and steps the settings could not have made, and ends where none belongs.
        '{"phase":"working","endsAt":5,"durationMs":0}',
        '{"phase":"working","endsAt":5,"durationMs":86400000}',
        '{"phase":"working","endsAt":null,"durationMs":1800000}',
        '{"phase":"snoozed","endsAt":5,"durationMs":600000}',
        '{"phase":"exercising","endsAt":5,"durationMs":1000,"step":0}',
        '{"phase":"exercising","endsAt":5,"durationMs":40000,"step":4}',
        '{"phase":"exercising","endsAt":5,"durationMs":40000,"step":1.5}',
        '{"phase":"alert","endsAt":5,"durationMs":0}',
        '{"phase":"back","endsAt":null,"durationMs":60000}',
      ],
    ],
    [STORE_KEYS.stats, ['', '[', 'null', '{}', '{"0":{}}', '"x"', '3']],
    [STORE_KEYS.customSets, ['', '[{', 'null', '{}', '"x"', '3']],
    [STORE_KEYS.userExercises, ['', 'undefined', 'null', '{}', '"x"', '3']],
    [STORE_KEYS.currentExercise, ['', 'neck_rolls', 'null', '42', '{}', '["neck_rolls"]']],
    [STORE_KEYS.seriesStart, ['', '2024-03-01T09:00:00.000Z', 'null', '0', '{}', '[]']],
  ];

  it.each(unusable.flatMap(([key, texts]) => texts.map((text) => [key, text] as const)))(
    'reads %s holding %j as its default',
    (key, text) => {
      const store = new LocalStore(new MemoryStorage({ [key]: text }));
      expect(startState(store)).toEqual(DEFAULT_START);
    },
  );

  it('keeps the usable elements of a list and drops the rest', () => {
    const store = new LocalStore(
      new MemoryStorage({
        [STORE_KEYS.stats]: JSON.stringify([null, 1, 'x', [], done('a'), { exerciseId: 5, status: 'done', at: T0 }, { exerciseId: 'b' }]),
        [STORE_KEYS.customSets]: JSON.stringify([
          null,
          { id: 'set_1', name: 'Mine', exercises: [null, 'x', { id: 'ex_1', name: 'Squat' }, { id: 'ex_2' }] },
          { id: 'set_2', name: 'No exercises' },
          { name: 'No id', exercises: [] },
        ]),
        [STORE_KEYS.userExercises]: JSON.stringify([
          7,
          { id: 'ux_1', text: { name: 'Plank', steps: ['Hold', 3] }, areas: 'core', muscles: null },
          { id: 'ux_2', text: 'Plank' },
          { text: { name: 'No id' } },
        ]),
      }),
    );
    expect(store.loadActivity()).toEqual([done('a')]);
    expect(store.loadSets()).toEqual([
      { id: 'set_1', name: 'Mine', description: '', exercises: [{ id: 'ex_1', name: 'Squat', description: '' }] },
    ]);
    expect(store.loadUserExercises()).toEqual([
      {
        id: 'ux_1',
        areas: [],
        kinds: [],
        equipment: [],
        muscles: { view: 'front' },
        text: { name: 'Plank', short: '', setup: '', steps: ['Hold'], breathing: '', mistakes: [] },
      },
    ]);
  });

  it('keeps of a muscle map only what the figure can draw', () => {
    const store = new LocalStore(
      new MemoryStorage({
        [STORE_KEYS.customSets]: JSON.stringify([
          {
            id: 'set_1',
            name: 'Mine',
            exercises: [
              { id: 'ex_1', name: 'Side', muscles: { view: 'side', main: ['abs'] }, icon: '🦵' },
              { id: 'ex_2', name: 'Keys', muscles: { view: 'back', type: 'dance', main: ['lats', 'wings'], extra: 'abs', joints: ['knees', 'tail'] } },
              { id: 'ex_3', name: 'Ids', catalogId: 7, userExerciseId: null, muscles: null },
            ],
          },
        ]),
        [STORE_KEYS.userExercises]: JSON.stringify([
          { id: 'ux_1', text: { name: 'Odd' }, areas: ['core', 'tail'], kinds: ['dance', 'stretch'], equipment: ['band', 'rope'], muscles: { view: 'top' } },
        ]),
      }),
    );
    expect(store.loadSets()[0].exercises).toEqual([
      { id: 'ex_1', name: 'Side', description: '', icon: '🦵' },
      { id: 'ex_2', name: 'Keys', description: '', muscles: { view: 'back', main: ['lats'], extra: [], joints: ['knees'] } },
      { id: 'ex_3', name: 'Ids', description: '' },
    ]);
    expect(store.loadUserExercises()[0]).toMatchObject({ areas: ['core'], kinds: ['stretch'], equipment: ['band'], muscles: { view: 'front' } });
  });

  it('takes a usable timer record unchanged, extra fields and all', () => {
    const stored = { phase: 'exercising', endsAt: 1_700_000_000_000, durationMs: 60_000, step: 1, note: 'newer field' };
    const store = new LocalStore(new MemoryStorage({ [STORE_KEYS.timer]: JSON.stringify(stored) }));
    expect(store.loadTimer()).toEqual(stored);
  });
});

describe('settings', () => {
  const storedAs = (value: unknown) => new LocalStore(new MemoryStorage({ [STORE_KEYS.settings]: JSON.stringify(value) }));

  it('overlays the defaults field by field and writes every field back', () => {
    const storage = new MemoryStorage({ [STORE_KEYS.settings]: '{"theme":"dark"}' });
    const store = new LocalStore(storage);
    const settings = store.loadSettings();
    expect(settings).toEqual({ ...defaultSettings, theme: 'dark' });
    store.saveSettings(settings);
    expect(JSON.parse(storage.getItem(STORE_KEYS.settings) ?? '')).toEqual({ ...defaultSettings, theme: 'dark' });
  });

  it('keeps fields it does not know and writes them back', () => {
    const storage = new MemoryStorage({ [STORE_KEYS.settings]: '{"workMinutes":45,"volume":0.5,"extra":{"a":[1]}}' });
    const store = new LocalStore(storage);
    const settings = store.loadSettings();
    store.saveSettings({ ...settings, autoWork: true });
    expect(JSON.parse(storage.getItem(STORE_KEYS.settings) ?? '')).toEqual({
      ...defaultSettings,
      workMinutes: 45,
      autoWork: true,
      volume: 0.5,
      extra: { a: [1] },
    });
  });

  it.each<[keyof Settings, unknown]>([
    ['workMinutes', 500],
    ['workMinutes', 0],
    ['workMinutes', 45.5],
    ['exerciseMinutes', '5'],
    ['exerciseMinutes', 61],
    ['group', null],
    ['figure', 'x'],
    ['autoWork', 1],
    ['signalRepeat', 4],
    ['signalRepeat', 1e9],
    ['signalRepeat', -1],
    ['theme', 'purple'],
    ['startAtLogin', 'yes'],
    ['keepRunningInBackground', 0],
    ['awayCountsAsBreak', null],
    ['headsUpSeconds', 45],
    ['headsUpSeconds', '60'],
    ['waitWhileQuiet', 'no'],
  ])('reads %s holding %j, which its control could not set, as the default', (field, value) => {
    expect(storedAs({ [field]: value }).loadSettings()).toEqual(defaultSettings);
  });

  it('takes every value its control offers', () => {
    const chosen: Settings = {
      workMinutes: 240,
      exerciseMinutes: 1,
      group: 'set_1',
      figure: 'f',
      autoWork: true,
      signalRepeat: 0,
      theme: 'light',
      startAtLogin: true,
      keepRunningInBackground: false,
      awayCountsAsBreak: false,
      headsUpSeconds: 120,
      waitWhileQuiet: false,
    };
    expect(storedAs(chosen).loadSettings()).toEqual(chosen);
  });

  it('reads a record written before the background switches existed with their defaults', () => {
    const older = { workMinutes: 45, exerciseMinutes: 3, group: 'warmup', figure: 'f', autoWork: true, signalRepeat: 2, theme: 'dark' };
    expect(storedAs(older).loadSettings()).toEqual({
      ...older,
      startAtLogin: false,
      keepRunningInBackground: true,
      awayCountsAsBreak: true,
      headsUpSeconds: 60,
      waitWhileQuiet: true,
    });
  });

  it('keeps a stored "__proto__" as plain data', () => {
    const store = new LocalStore(new MemoryStorage({ [STORE_KEYS.settings]: '{"__proto__":{"polluted":true},"theme":"dark"}' }));
    const settings = store.loadSettings();
    expect(Object.getPrototypeOf(settings)).toBe(Object.prototype);
    expect((settings as unknown as Record<string, unknown>).polluted).toBeUndefined();
    expect(settings.theme).toBe('dark');
  });

  it('never hands out the shared default record', () => {
    const store = new LocalStore(new MemoryStorage());
    const settings = store.loadSettings();
    settings.workMinutes = 5;
    expect(store.loadSettings().workMinutes).toBe(30);
    expect(defaultSettings.workMinutes).toBe(30);
  });
});

describe('activity log', () => {
  it('appends to the log as stored now, writes it whole and returns it', () => {
    const storage = new MemoryStorage({ [STORE_KEYS.stats]: JSON.stringify([done('a')]) });
    const store = new LocalStore(storage);
    expect(store.appendActivity(done('b'))).toEqual([done('a'), done('b')]);
    expect(JSON.parse(storage.getItem(STORE_KEYS.stats) ?? '')).toEqual([done('a'), done('b')]);
    expect(store.loadActivity()).toEqual([done('a'), done('b')]);
  });

  it('keeps the longer log in memory when the storage is full, the stored one as it was', () => {
    const storage = new FullStorage({ [STORE_KEYS.stats]: JSON.stringify([done('a')]) });
    const store = new LocalStore(storage);
    expect(store.appendActivity(done('b'))).toEqual([done('a'), done('b')]);
    expect(store.loadActivity()).toEqual([done('a'), done('b')]);
    expect(JSON.parse(storage.getItem(STORE_KEYS.stats) ?? '')).toEqual([done('a')]);
  });
});

describe('sets', () => {
  it('appends a new id at the end and replaces a known id where it stands', () => {
    const storage = new MemoryStorage();
    const store = new LocalStore(storage);
    store.upsertSet(set('set_a'));
    store.upsertSet(set('set_b'));
    store.upsertSet(set('set_c'));
    const renamed = set('set_b', 'Renamed');
    const list = store.upsertSet(renamed);
    expect(list.map((s) => s.name)).toEqual(['set_a', 'Renamed', 'set_c']);
    expect(store.loadSets()).toEqual(list);
  });

  it('deletes by id, and writes the list even when the id is not stored', () => {
    const storage = new MemoryStorage({ [STORE_KEYS.customSets]: JSON.stringify([set('set_a'), set('set_b')]) });
    const store = new LocalStore(storage);
    expect(store.deleteSet('set_a').map((s) => s.id)).toEqual(['set_b']);
    const writes = storage.writes.get(STORE_KEYS.customSets);
    expect(store.deleteSet('set_missing').map((s) => s.id)).toEqual(['set_b']);
    expect(storage.writes.get(STORE_KEYS.customSets)).toBe((writes ?? 0) + 1);
  });

  it('keeps every change in memory while writes fail and stores them all with the next change', () => {
    const storage = new UnreliableStorage({ [STORE_KEYS.customSets]: JSON.stringify([set('set_a')]) });
    const store = new LocalStore(storage);
    store.upsertSet(set('set_b'));
    expect(store.deleteSet('set_a').map((s) => s.id)).toEqual(['set_b']);
    storage.failing = false;
    store.upsertSet(set('set_c'));
    expect(JSON.parse(storage.getItem(STORE_KEYS.customSets) ?? '').map((s: ExerciseSet) => s.id)).toEqual(['set_b', 'set_c']);
  });

  it('keeps the fields of older sets when another set is saved', () => {
    const old = { id: 'set_old', name: 'Old', description: 'x', badge: { color: 'teal' }, exercises: [{ id: 'ex_1', name: 'Squat', description: '', icon: '🦵' }], createdAt: T0, updatedAt: T0 };
    const storage = new MemoryStorage({ [STORE_KEYS.customSets]: JSON.stringify([old]) });
    new LocalStore(storage).upsertSet(set('set_new'));
    expect(JSON.parse(storage.getItem(STORE_KEYS.customSets) ?? '')[0]).toEqual(old);
  });
});

describe('single values', () => {
  it('round-trips the timer, the current entry and the series start as JSON', () => {
    const storage = new MemoryStorage();
    const store = new LocalStore(storage);
    store.saveTimer({ phase: 'exercising', endsAt: 1_700_000_000_000, durationMs: 60_000, step: 2 });
    store.saveCurrentExercise('neck_rolls');
    store.saveSeriesStart(T0);
    expect(store.loadTimer()).toEqual({ phase: 'exercising', endsAt: 1_700_000_000_000, durationMs: 60_000, step: 2 });
    expect(storage.getItem(STORE_KEYS.currentExercise)).toBe('"neck_rolls"');
    expect(store.loadCurrentExercise()).toBe('neck_rolls');
    expect(store.loadSeriesStart()).toBe(T0);
  });

  it('stores the dismissed update as the bare id', () => {
    const storage = new MemoryStorage();
    const store = new LocalStore(storage);
    store.dismissUpdate({ id: '1.4.0' });
    expect(storage.getItem(STORE_KEYS.updateDismissed)).toBe('1.4.0');
    expect(store.isUpdateDismissed({ id: '1.4.0' })).toBe(true);
    expect(store.isUpdateDismissed({ id: '1.5.0' })).toBe(false);
  });

  it('does not take a JSON-quoted id for the dismissed one', () => {
    const store = new LocalStore(new MemoryStorage({ [STORE_KEYS.updateDismissed]: '"1.4.0"' }));
    expect(store.isUpdateDismissed({ id: '1.4.0' })).toBe(false);
  });

  it('caches the language as plain text and treats an empty cache as none', () => {
    const storage = new MemoryStorage({ [STORE_KEYS.language]: '' });
    const store = new LocalStore(storage);
    expect(store.loadCachedLanguage()).toBeNull();
    store.cacheLanguage('ru-RU');
    expect(storage.getItem(STORE_KEYS.language)).toBe('ru-RU');
  });
});

describe('makeId', () => {
  const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;

  it('joins the prefix and a random UUID', () => {
    const id = makeId('set');
    expect(id.startsWith('set_')).toBe(true);
    expect(id.slice(4)).toMatch(UUID);
    expect(makeId('set')).not.toBe(id);
  });

  it.each([
    ['there is no UUID source', null],
    [
      'the UUID source throws',
      () => {
        throw new TypeError('randomUUID needs a secure context');
      },
    ],
  ])('falls back to time and a random fraction in base 36 when %s', (_, source) => {
    const before = Date.now().toString(36);
    const id = makeId('ux', source);
    expect(id).toMatch(/^ux_[0-9a-z]+$/);
    expect(id.slice(3, 3 + before.length) >= before).toBe(true);
    expect(id.length).toBeGreaterThan(3 + before.length);
  });
});

describe('isoTime', () => {
  it('gives 24 characters in UTC with milliseconds', () => {
    expect(isoTime(Date.UTC(2024, 0, 2, 3, 4, 5, 6))).toBe('2024-01-02T03:04:05.006Z');
    expect(isoTime()).toHaveLength(24);
  });

  it('orders as text in the order of time', () => {
    const times = [Date.UTC(2023, 11, 31, 23, 59, 59, 999), Date.UTC(2024, 0, 1), Date.UTC(2024, 0, 1, 0, 0, 0, 1)];
    const texts = times.map((time) => isoTime(new Date(time)));
    expect([...texts].sort()).toEqual(texts);
  });
});
