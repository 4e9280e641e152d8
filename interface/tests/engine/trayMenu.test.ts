import i18next from 'i18next';
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { menuWait, minutesLeft, trayMenu, untilMinuteChanges, type TrayTimerView } from '../../engine/trayMenu';
import ru from '../../store/locales/ru.json';
import type { TranslationValues } from '../../store/i18n';
import type { TimerPhase } from '../../store/records';
import { englishInterface } from './i18nSetup';

const MIN = 60000;
const view = (phase: TimerPhase, remainingMs = 0, step = 0): TrayTimerView => ({ phase, remainingMs, step, perBreak: 3 });

beforeEach(englishInterface);

// The Russian table on its own, so its plural forms are read as i18next reads them.
const russian = i18next.createInstance();
beforeAll(() => russian.init({ lng: 'ru', resources: { ru: { translation: ru } }, interpolation: { escapeValue: false } }));
const inRussian = (key: string, values?: TranslationValues) => russian.t(key, { ...values });

describe('the status line and the items shown', () => {
  it.each<[TrayTimerView, string, string]>([
    [view('idle'), 'Not running', 'start'],
    [view('working', 24 * MIN), 'Break in 24 min', 'stop breakNow'],
    [view('working', 23 * MIN + 1), 'Break in 24 min', 'stop breakNow'],
    [view('working', 20 * 1000), 'Break in 1 min', 'stop breakNow'],
    [view('snoozed', 4 * MIN), 'Snoozed — break in 4 min', 'stop breakNow'],
    [view('alert'), 'Time to move!', 'stop snooze'],
    [view('exercising', MIN, 1), 'Exercise 2 of 3', ''],
    [view('back'), 'Break done', ''],
  ])('%j: %s, showing %j', (timer, status, shown) => {
    const menu = trayMenu(timer);
    expect(menu.status).toBe(status);
    expect(menu.phase).toBe(timer.phase);
    const items = Object.entries(menu.items).filter(([, on]) => on).map(([item]) => item);
    expect(items.join(' ')).toBe(shown);
    expect(menu.labels).toEqual({
      show: 'Show Zentrel',
      start: 'Start work',
      stop: 'Stop work',
      breakNow: 'Take a break now',
      snooze: 'Snooze 5 minutes',
      quit: 'Quit',
    });
  });

  it.each<[number, string]>([
    [1, 'Перерыв через 1 минуту'],
    [3, 'Перерыв через 3 минуты'],
    [5, 'Перерыв через 5 минут'],
    [11, 'Перерыв через 11 минут'],
    [21, 'Перерыв через 21 минуту'],
    [24, 'Перерыв через 24 минуты'],
  ])('speaks Russian with its plural forms: %i minutes', (minutes, status) => {
    expect(trayMenu(view('working', minutes * MIN), inRussian).status).toBe(status);
    expect(trayMenu(view('snoozed', minutes * MIN), inRussian).status).toBe(`Отложено — ${status[0]!.toLowerCase()}${status.slice(1)}`);
  });
});

describe('minutes', () => {
  it.each<[number, number, number]>([
    [24 * MIN, 24, MIN],
    [23 * MIN + 1, 24, 1],
    [23 * MIN, 23, MIN],
    [1000, 1, 1000],
    [0, 1, 0],
  ])('%i ms left shows %i min, changing in %i ms', (remaining, shown, change) => {
    expect(minutesLeft(remaining)).toBe(shown);
    expect(untilMinuteChanges(remaining)).toBe(change);
  });
});

describe('when a menu goes out', () => {
  const working = trayMenu(view('working', 24 * MIN));
  const later = trayMenu(view('working', 23 * MIN));
  const alert = trayMenu(view('alert'));
  const sent = { menu: working, at: 1000, step: 0 };

  it.each<[string, Parameters<typeof menuWait>, number | null]>([
    ['the first one at once', [null, working, 0, 0], 0],
    ['an unchanged one never', [sent, working, 0, 1000 + 5 * MIN], null],
    ['a new phase at once', [sent, alert, 0, 2000], 0],
    ['a new exercise at once', [{ ...sent, step: 1 }, later, 0, 2000], 0],
    ['a new text in the same phase after a minute', [sent, later, 0, 21000], 40000],
    ['a new text once the minute is over', [sent, later, 0, 61000], 0],
  ])('%s', (_, args, wait) => {
    expect(menuWait(...args)).toBe(wait);
  });
});
