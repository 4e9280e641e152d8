import { describe, expect, it } from 'vitest';
import {
  arrowValue,
  canDecrease,
  canIncrease,
  clampMinutes,
  EXERCISE_MINUTES_LIMITS,
  minusValue,
  plusValue,
  settledValue,
  typedText,
  valueWhileTyping,
  WORK_MINUTES_LIMITS,
} from '../../../screens/settings/stepperRules';

const work = WORK_MINUTES_LIMITS;
const exercise = EXERCISE_MINUTES_LIMITS;

describe('stepper buttons', () => {
  it.each([
    [30, 35],
    [32, 35],
    [235, 240],
    [238, 240],
    [1, 5],
  ])('plus on a work period of %i gives %i', (from, to) => {
    expect(plusValue(from, work)).toBe(to);
  });

  it.each([
    [30, 25],
    [32, 30],
    [3, 1],
    [5, 1],
    [240, 235],
  ])('minus on a work period of %i gives %i', (from, to) => {
    expect(minusValue(from, work)).toBe(to);
  });

  it('steps by one for the break length', () => {
    expect(plusValue(59, exercise)).toBe(60);
    expect(plusValue(60, exercise)).toBe(60);
    expect(minusValue(2, exercise)).toBe(1);
  });

  it('disables plus at the maximum and minus at the minimum, also for stored values beyond them', () => {
    expect([canIncrease(239, work), canIncrease(240, work), canIncrease(300, work)]).toEqual([true, false, false]);
    expect([canDecrease(2, work), canDecrease(1, work), canDecrease(0, work)]).toEqual([true, false, false]);
  });
});

describe('typing', () => {
  it.each([
    ['45', '45'],
    ['4a5', '45'],
    ['-3', '3'],
    ['1 2', '12'],
    ['5000', '500'],
    ['٣', ''],
    ['', ''],
  ])('keeps the digits of %j, at most three: %j', (raw, shown) => {
    expect(typedText(raw)).toBe(shown);
  });

  it('applies a valid number at once and only shows the rest', () => {
    const typedInTurn = ['5', '50', '500'].map((text, i) => valueWhileTyping(text, [30, 5, 50][i], work));
    expect(typedInTurn).toEqual([5, 50, null]);
    expect(valueWhileTyping('', 30, work)).toBeNull();
    expect(valueWhileTyping('0', 30, work)).toBeNull();
    expect(valueWhileTyping('30', 30, work)).toBeNull();
    expect(valueWhileTyping('61', 2, exercise)).toBeNull();
  });

  it.each([
    ['500', 50, 240],
    ['0', 2, 2],
    ['000', 7, 7],
    ['', 30, 30],
    ['12', 30, 12],
  ])('leaving the field with %j over %i settles on %i', (text, current, settled) => {
    expect(settledValue(text, current, work)).toBe(settled);
  });

  it('arrows step by one from the typed number, or from the value when nothing usable is typed', () => {
    expect(arrowValue('42', 30, 1, work)).toBe(43);
    expect(arrowValue('', 30, -1, work)).toBe(29);
    expect(arrowValue('0', 30, 1, work)).toBe(31);
    expect(arrowValue('500', 30, -1, work)).toBe(240);
    expect(arrowValue('1', 30, -1, work)).toBe(1);
  });

  it('clamping rounds before bounding', () => {
    expect([clampMinutes(2.5, exercise), clampMinutes(60.4, exercise), clampMinutes(0.4, exercise)]).toEqual([3, 60, 1]);
  });
});
