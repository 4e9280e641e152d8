import { describe, expect, test } from 'vitest';
import { closedSplinePath, formatCoordinate } from '../../../catalog/figure/path';
import { parseOutline } from '../../../catalog/figure/points';

describe('formatCoordinate', () => {
  test.each([
    [50, '50'],
    [50.0001, '50'],
    [57.5, '57.5'],
    [12.34, '12.3'],
    [12.25, '12.3'],
    [0.25, '0.3'],
    [19.96, '20'],
    [0, '0'],
    [-0.04, '0'],
    [-12.25, '-12.3'],
  ])('%s is written %s', (value, text) => {
    expect(formatCoordinate(value)).toBe(text);
  });
});

describe('closedSplinePath', () => {
  test('a smooth square gets handles of a sixth of the neighbours’ distance', () => {
    const square = parseOutline([[0, 0], [60, 0], [60, 60], [0, 60]], 'square');
    expect(closedSplinePath(square)).toBe(
      'M0 0C10 -10 50 -10 60 0C70 10 70 50 60 60C50 70 10 70 0 60C-10 50 -10 10 0 0Z',
    );
  });

  test('a corner point has zero-length handles on both of its segments', () => {
    const square = parseOutline([[0, 0], [60, 0, 'c'], [60, 60], [0, 60]], 'square');
    expect(closedSplinePath(square)).toBe(
      'M0 0C10 -10 60 0 60 0C60 0 70 50 60 60C50 70 10 70 0 60C-10 50 -10 10 0 0Z',
    );
  });

  test('indexes wrap round at both ends', () => {
    const triangle = parseOutline([[0, 0], [6, 0], [0, 6]], 'triangle');
    // Segment 0 reads P−1 = P2; segment 2 reads P3 = P0 and P4 = P1.
    expect(closedSplinePath(triangle)).toBe('M0 0C1 -1 6 -1 6 0C6 1 1 6 0 6C-1 6 -1 1 0 0Z');
  });
});

describe('parseOutline', () => {
  test.each([
    ['too few points', [[0, 0], [1, 1]]],
    ['a mark other than c', [[0, 0], [1, 1, 'x'], [2, 0]]],
    ['a text coordinate', [[0, '0'], [1, 1], [2, 0]]],
    ['a missing coordinate', [[0], [1, 1], [2, 0]]],
  ])('refuses %s', (_, raw) => {
    expect(() => parseOutline(raw, 'test')).toThrow(/figure outline test/);
  });
});
