import { expect, test } from 'vitest';
import { interpolateKnots } from '../../../catalog/figure/knots';
import type { Knot } from '../../../catalog/figure/knots';

const warp: readonly Knot[] = [[0, 0], [28, 27], [37, 35], [200, 200]];

test.each([
  ['the first knot', 0, 0],
  ['an inner knot', 28, 27],
  ['between knots', 32.5, 31],
  ['the last knot', 200, 200],
  ['beyond the last knot', 250, 200],
  ['below the first knot, extending the first segment', -28, -27],
])('reads %s', (_, input, output) => {
  expect(interpolateKnots(warp, input)).toBeCloseTo(output, 10);
});
