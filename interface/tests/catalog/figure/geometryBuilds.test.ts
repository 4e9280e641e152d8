// Drawing must only pick cached paths: a whole list of figures builds each
// figure and view once. The build is wrapped to count its calls.
import { expect, test, vi } from 'vitest';
import { h, render } from 'preact';
import { buildFigureGeometry } from '../../../catalog/figure/build';
import { MuscleFigure } from '../../../catalog/figure/MuscleFigure';
import { CATALOG } from '../../../catalog/records';
import { deriveMuscleSpec } from '../../../catalog/lookup';
import type { MuscleSpec } from '../../../catalog/model';

vi.mock('../../../catalog/figure/build', async (importOriginal) => {
  const actual = await importOriginal<typeof import('../../../catalog/figure/build')>();
  return { ...actual, buildFigureGeometry: vi.fn(actual.buildFigureGeometry) };
});

test('a catalog list plus the user’s own exercises builds each figure and view once', () => {
  const ownExercises: MuscleSpec[] = [
    deriveMuscleSpec(['glutes'], ['strength']),
    deriveMuscleSpec(['shoulders', 'arms'], ['stretch']),
    { view: 'back', extra: ['hamstrings'] },
    { view: 'front' },
  ];
  const specs = [...CATALOG.map((e) => e.muscles), ...ownExercises];
  const root = document.createElement('div');
  for (let pass = 0; pass < 2; pass++) {
    for (const figure of ['m', 'f'] as const) {
      render(
        h(
          'ul',
          null,
          specs.map((spec, i) => h('li', { key: i }, h(MuscleFigure, { spec, figure, crop: pass === 0 }))),
        ),
        root,
      );
      expect(root.querySelectorAll('svg')).toHaveLength(specs.length);
    }
  }
  render(null, root);

  const builds = vi.mocked(buildFigureGeometry).mock.calls.map(([figure, view]) => `${figure} ${view}`);
  expect(builds.sort()).toEqual(['f back', 'f front', 'm back', 'm front']);
  // Renders the whole catalog four times: seconds on a busy machine, not the default five.
}, 30_000);
