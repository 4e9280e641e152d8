/** One knot of a transform table: the output for an input. */
export type Knot = readonly [input: number, output: number];

/**
 * Piecewise-linear reading of a knot table. An input below the first knot
 * extends the first segment; one beyond the last knot gives the last output.
 */
export function interpolateKnots(knots: readonly Knot[], v: number): number {
  for (let i = 1; i < knots.length; i++) {
    const [x1, y1] = knots[i];
    if (x1 >= v) {
      const [x0, y0] = knots[i - 1];
      return y0 + ((v - x0) / (x1 - x0)) * (y1 - y0);
    }
  }
  return knots[knots.length - 1][1];
}
