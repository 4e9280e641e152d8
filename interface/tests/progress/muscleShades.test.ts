import { expect, it } from 'vitest';
import type { MuscleKey } from '../../catalog';
import { muscleShades } from '../../progress/muscleShades';

const weigh = (entries: [string, number][]) => new Map(entries as [MuscleKey, number][]);

it.each([
  ['no work', [], []],
  ['the most worked takes the darkest shade, a little work the lightest', [['neck', 8], ['upper_back', 4], ['forearms', 0.5]], [['neck', 4], ['upper_back', 2], ['forearms', 1]]],
  ['one muscle alone is the darkest', [['neck', 0.5]], [['neck', 4]]],
] as [string, [string, number][], [string, number][]][])('%s', (_name, weights, shades) => {
  expect(muscleShades(weigh(weights), 4)).toEqual(weigh(shades));
});
