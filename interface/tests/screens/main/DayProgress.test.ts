// The day's count reads as a phrase in every language's plural forms.
import { readFileSync } from 'node:fs';
import { h } from 'preact';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { DayProgress } from '../../../screens/main/DayProgress';
import { find, mount, startEnglish, unmountAll } from '../editorHarness';

beforeAll(() => startEnglish());
afterEach(unmountAll);

function doneText(count: number): string {
  const root = mount(
    h(DayProgress, { dailyCount: count, canRestart: false, confirmOpen: false, language: 'en', onAsk: vi.fn(), onRestart: vi.fn(), onCancel: vi.fn() }),
  );
  return find(root, '.done-today').textContent ?? '';
}

function doneLabels(code: string): Record<string, string> {
  const table = JSON.parse(readFileSync(`store/locales/${code}.json`, 'utf8')) as {
    today: Record<string, string>;
  };
  return table.today;
}

// The phrase after the number, as each language's plural rule picks it.
const CASES: readonly [string, number, string][] = [
  ['ru', 1, 'упражнение сегодня'],
  ['ru', 3, 'упражнения сегодня'],
  ['ru', 5, 'упражнений сегодня'],
  ['ru', 11, 'упражнений сегодня'],
  ['ru', 21, 'упражнение сегодня'],
  ['ru', 22, 'упражнения сегодня'],
  ['de', 1, 'Übung heute erledigt'],
  ['de', 2, 'Übungen heute erledigt'],
  ['fr', 0, 'exercice fait aujourd’hui'],
  ['fr', 2, 'exercices faits aujourd’hui'],
  ['es', 1, 'ejercicio hecho hoy'],
  ['es', 4, 'ejercicios hechos hoy'],
  ['pt-BR', 1, 'exercício feito hoje'],
  ['pt-BR', 2, 'exercícios feitos hoje'],
];

describe('the daily count', () => {
  it('says 1 exercise and 2 exercises', () => {
    expect(doneText(1)).toBe('1 exercise done today');
    expect(doneText(2)).toBe('2 exercises done today');
  });

  it.each(CASES)('in %s after %i reads “%s”', (code, count, text) => {
    expect(doneLabels(code)[`doneLabel_${new Intl.PluralRules(code).select(count)}`]).toBe(text);
  });

  it.each(['en', 'ru', 'de', 'es', 'fr', 'pt-BR'])('in %s has every plural form the language has', (code) => {
    const forms = Object.keys(doneLabels(code)).filter((key) => key.startsWith('doneLabel'));
    const categories = new Intl.PluralRules(code).resolvedOptions().pluralCategories;
    expect(forms.sort()).toEqual(categories.map((category) => `doneLabel_${category}`).sort());
  });
});
