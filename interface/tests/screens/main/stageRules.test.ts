// The rules behind what the stage and the list show: the countdown text, the
// ring's arc, and a row's marks.
import { describe, expect, it } from 'vitest';
import { remainingText } from '../../../screens/main/remainingText';
import { arcOffset, RING_CIRCUMFERENCE } from '../../../screens/main/ringGeometry';
import { rowMarks } from '../../../screens/main/todayRows';
import type { TimerPhase } from '../../../store/records';

describe('remainingText', () => {
  it.each([
    [59_001, '01:00'],
    [60_000, '01:00'],
    [60_001, '01:01'],
    [1, '00:01'],
    [0, '00:00'],
    [-500, '00:00'],
    [30 * 60_000, '30:00'],
    [240 * 60_000, '240:00'],
    [9 * 60_000 + 5_000, '09:05'],
  ])('%d ms reads %s', (ms, text) => {
    expect(remainingText(ms)).toBe(text);
  });
});

describe('arcOffset', () => {
  it.each<[TimerPhase, number, number]>([
    ['idle', 0.7, 0],
    ['alert', 0.7, 0],
    ['back', 1, 0],
    ['working', 0, 0],
    ['working', 0.5, RING_CIRCUMFERENCE / 2],
    ['snoozed', 0.25, RING_CIRCUMFERENCE / 4],
    ['exercising', 1, RING_CIRCUMFERENCE],
  ])('%s at progress %d pushes %d units of the dash out', (phase, progress, offset) => {
    expect(arcOffset(phase, progress)).toBeCloseTo(offset, 9);
  });

  it('uses the circle of radius 151', () => {
    expect(RING_CIRCUMFERENCE).toBeCloseTo(2 * Math.PI * 151, 9);
  });
});

describe('rowMarks', () => {
  const tally = new Map([
    ['twice', { done: 2, skipped: 0 }],
    ['skipped', { done: 0, skipped: 3 }],
    ['both', { done: 1, skipped: 1 }],
    ['zero', { done: 0, skipped: 0 }],
  ]);
  it.each([
    ['twice', 'done', 2],
    ['skipped', 'skipped', 0],
    ['both', 'done', 1],
    ['zero', 'todo', 0],
    ['absent', 'todo', 0],
  ])('%s is %s, done %d times', (id, status, done) => {
    expect(rowMarks(tally, id)).toEqual({ status, done });
  });
});
