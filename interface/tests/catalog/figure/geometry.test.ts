import { describe, expect, test } from 'vitest';
import { figureGeometry } from '../../../catalog/figure/geometry';
import { buildFigureGeometry } from '../../../catalog/figure/build';
import { FEMALE_FRONT_REGIONS, REGIONS, SILHOUETTE } from '../../../catalog/figure/tables';
import type { Figure } from '../../../catalog/figure/tables';
import type { FigureView } from '../../../catalog/model';

const PAIRS: ReadonlyArray<readonly [Figure, FigureView]> = [
  ['m', 'front'],
  ['m', 'back'],
  ['f', 'front'],
  ['f', 'back'],
];

/** The numbers of a path, in order. */
function numbers(path: string): number[] {
  return (path.match(/-?\d+(\.\d+)?/g) ?? []).map(Number);
}

describe('silhouette', () => {
  test('male neck outline', () => {
    expect(figureGeometry('m', 'front').silhouette[1]).toBe(
      'M44.7 19.3C46.6 17.3 53.4 17.3 55.3 19.3C57.2 21.3 58.1 29.4 56.1 31.4C54.2 33.5 45.8 33.5 43.9 31.4C41.9 29.4 42.8 21.3 44.7 19.3Z',
    );
  });

  test.each(PAIRS)('%s %s has head, neck, torso, two arms and two legs', (figure, view) => {
    const { silhouette } = figureGeometry(figure, view);
    expect(silhouette).toHaveLength(7);
    // The whole torso: 16 left points and their 16 mirror images, one segment each.
    expect(silhouette[2].split('C')).toHaveLength(33);
  });

  test.each(PAIRS)('%s %s right limbs are mirror images of the left about x = 50', (figure, view) => {
    const { silhouette } = figureGeometry(figure, view);
    for (const [left, right] of [[silhouette[3], silhouette[4]], [silhouette[5], silhouette[6]]]) {
      const l = numbers(left);
      const r = numbers(right);
      expect(r).toHaveLength(l.length);
      // Rounding happens after mirroring, so a tie may land a tenth apart.
      l.forEach((v, i) => expect(Math.abs((i % 2 === 0 ? 100 - v : v) - r[i])).toBeLessThanOrEqual(0.1 + 1e-9));
    }
  });

  test('the female arm is narrower and sits nearer the body', () => {
    const maleArmX = numbers(figureGeometry('m', 'front').silhouette[3]).filter((_, i) => i % 2 === 0);
    const femaleArmX = numbers(figureGeometry('f', 'front').silhouette[3]).filter((_, i) => i % 2 === 0);
    // The arm's first point (23, 50): m 50 − 27 × 0.93; f 50 − 27 × 0.84 + 0.4.
    expect(maleArmX[0]).toBe(24.9);
    expect(femaleArmX[0]).toBe(27.7);
  });
});

describe('regions', () => {
  const REGION_ORDER: Record<FigureView, string[]> = {
    front: ['neck', 'delts', 'chest', 'abs', 'obliques', 'hips', 'biceps', 'forearms', 'hands', 'quads', 'adductors', 'serratus', 'shins', 'feet'],
    back: ['neck', 'traps', 'delts', 'lats', 'lowerBack', 'abductors', 'glutes', 'triceps', 'forearms', 'hands', 'feet', 'hamstrings', 'calves', 'achilles'],
  };

  test.each(PAIRS)('%s %s groups and extents follow the region drawing order', (figure, view) => {
    const { groups, extents } = figureGeometry(figure, view);
    expect([...groups.keys()]).toEqual(REGION_ORDER[view]);
    expect([...extents.keys()]).toEqual(REGION_ORDER[view]);
  });

  test('every table outline that is mirrored lies on the left of the centre line', () => {
    const outlines = [
      SILHOUETTE.torsoLeftHalf,
      SILHOUETTE.leftArm,
      SILHOUETTE.leftLeg,
      ...[...REGIONS.front, ...REGIONS.back, ...FEMALE_FRONT_REGIONS.values()].flatMap((r) => r.polygons),
    ];
    for (const outline of outlines) expect(Math.max(...outline.map((p) => p.x))).toBeLessThanOrEqual(50);
  });

  test.each([
    ['m', 'front', 'abs', 8],
    ['f', 'front', 'abs', 4],
    ['m', 'front', 'quads', 4],
    ['m', 'back', 'delts', 2],
  ] as const)('%s %s %s has %i paths: each polygon and its mirror', (figure, view, key, count) => {
    expect(figureGeometry(figure, view).groups.get(key)).toHaveLength(count);
  });

  test('the female figure uses its own chest and abs on the front only', () => {
    const male = figureGeometry('m', 'front');
    const female = figureGeometry('f', 'front');
    expect(female.extents.get('chest')?.top).toBeCloseTo(35 + (3 / 24) * 20, 10);
    expect(male.extents.get('chest')?.top).toBe(35);
    expect(female.extents.get('abs')?.bottom).toBeCloseTo(78 + (13 / 23) * 22, 10);
    expect(male.extents.get('abs')?.bottom).toBeCloseTo(78 + (14 / 23) * 22, 10);
  });

  test('on the back view the figures differ in width, not in height', () => {
    const male = figureGeometry('m', 'back');
    const female = figureGeometry('f', 'back');
    expect([...female.extents]).toEqual([...male.extents]);
    expect(female.groups.get('lats')).not.toEqual(male.groups.get('lats'));
    expect(female.hair).not.toBe(male.hair);
  });

  test('extents are the warped heights of the left polygons', () => {
    // Quads run from y 107.5 to 143.6 before the vertical warp.
    const quads = figureGeometry('m', 'front').extents.get('quads');
    expect(quads?.top).toBeCloseTo(78 + (17.5 / 23) * 22, 10);
    expect(quads?.bottom).toBeCloseTo(100 + (30.6 / 32) * 41, 10);
  });

  test('a corner mark survives transform and mirroring', () => {
    // The male chest's last point (48.6, 58.5) is a corner: both handles at it have zero length.
    const [left, right] = figureGeometry('m', 'front').groups.get('chest') ?? [];
    for (const path of [left, right]) {
      const segments = path.slice(0, -1).split('C').slice(1).map(numbers);
      expect(segments).toHaveLength(8);
      const into = segments[6];
      const out = segments[7];
      expect(into.slice(2, 4)).toEqual(into.slice(4, 6));
      expect(out.slice(0, 2)).toEqual(into.slice(4, 6));
      // A smooth point has handles of length.
      expect(segments[5].slice(2, 4)).not.toEqual(segments[5].slice(4, 6));
    }
  });
});

describe('cache', () => {
  test('a pair is built once and then shared', () => {
    expect(figureGeometry('f', 'back')).toBe(figureGeometry('f', 'back'));
    expect(figureGeometry('m', 'back')).not.toBe(figureGeometry('f', 'back'));
  });

  test('building again gives the same geometry', () => {
    expect(buildFigureGeometry('f', 'front')).toEqual(figureGeometry('f', 'front'));
  });
});
