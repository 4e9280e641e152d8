import { describe, expect, test } from 'vitest';
import { figureDrawing, shadedDrawing } from '../../../catalog/figure/drawing';
import { figureGeometry } from '../../../catalog/figure/geometry';
import { cropViewBox, viewBoxText } from '../../../catalog/figure/crop';
import { findExerciseById } from '../../../catalog/lookup';
import { DEFAULT_MUSCLE_SPEC } from '../../../catalog/model';
import type { MuscleSpec } from '../../../catalog/model';
import type { Figure } from '../../../catalog/figure/tables';

function catalogSpec(id: string): MuscleSpec {
  const exercise = findExerciseById(id);
  if (!exercise) throw new Error(`catalog has no ${id}`);
  return exercise.muscles;
}

function cropOf(id: string, figure: Figure): string {
  return viewBoxText(figureDrawing(catalogSpec(id), figure, true).viewBox);
}

describe('crop of catalog exercises', () => {
  test.each([
    ['neck_rolls', '0 0 100 100', '0 0 100 100'],
    ['torso_twists', '0 11 100 100', '0 11 100 100'],
    ['squats', '0 67 100 100', '0 67 100 100'],
    ['calf_raises', '0 100 100 100', '0 100 100 100'],
    ['jumping_jacks', '0 0 100 200', '0 0 100 200'],
    ['standing_stretch', '0 21 100 100', '0 20 100 100'],
    ['leg_raises', '0 27 100 100', '0 28 100 100'],
  ])('%s crops to %s on m and %s on f', (id, male, female) => {
    expect(cropOf(id, 'm')).toBe(male);
    expect(cropOf(id, 'f')).toBe(female);
  });

  test('without the crop flag every exercise shows the whole figure', () => {
    expect(viewBoxText(figureDrawing(catalogSpec('squats'), 'm').viewBox)).toBe('0 0 100 200');
  });
});

describe('crop rule', () => {
  test.each([
    ['nothing to show', [], '0 0 100 200'],
    ['a span of exactly 86', [{ top: 50, bottom: 136 }], '0 43 100 100'],
    ['a span just above 86', [{ top: 50, bottom: 136.01 }], '0 0 100 200'],
    ['spans joined from their extremes', [{ top: 60, bottom: 70 }, { top: 100, bottom: 110 }], '0 35 100 100'],
    ['a window that would start above the figure', [{ top: 0, bottom: 10 }], '0 0 100 100'],
    ['a window that would end below the figure', [{ top: 190, bottom: 200 }], '0 100 100 100'],
    ['a half unit, rounded up', [{ top: 60, bottom: 61 }], '0 11 100 100'],
  ])('%s gives %s', (_, spans, box) => {
    expect(viewBoxText(cropViewBox(spans))).toBe(box);
  });

  test.each([
    ['only assisting muscles', { view: 'front', extra: ['quads', 'abs'] }],
    ['main muscles the view has no region for', { view: 'front', main: ['calves'] }],
  ] satisfies Array<[string, MuscleSpec]>)('%s keep the whole figure when cropping', (_, spec) => {
    expect(viewBoxText(figureDrawing(spec, 'm', true).viewBox)).toBe('0 0 100 200');
  });
});

describe('layers', () => {
  test.each(['m', 'f'] as const)('the default muscle spec on %s is the plain figure, uncropped', (figure) => {
    const drawing = figureDrawing(DEFAULT_MUSCLE_SPEC, figure, true);
    const geometry = figureGeometry(figure, 'front');
    expect(viewBoxText(drawing.viewBox)).toBe('0 0 100 200');
    expect(drawing.silhouette).toHaveLength(7);
    expect(drawing.hair).toBe(geometry.hair);
    expect(geometry.groups.size).toBe(14);
    expect(drawing.plain).toEqual([...geometry.groups.values()].flat());
    expect(drawing.assisting).toEqual([]);
    expect(drawing.main).toEqual([]);
    expect(drawing.markers).toEqual([]);
    expect(drawing.highlight).toBe('--muscle');
  });

  test('named keys leave the plain layer and are drawn in their lists’ order', () => {
    const groups = figureGeometry('m', 'front').groups;
    const drawing = figureDrawing({ view: 'front', main: ['quads', 'delts'], extra: ['shins', 'adductors'] }, 'm');
    expect(drawing.main).toEqual([...(groups.get('quads') ?? []), ...(groups.get('delts') ?? [])]);
    expect(drawing.assisting).toEqual([...(groups.get('shins') ?? []), ...(groups.get('adductors') ?? [])]);
    const plainKeys = [...groups].filter(([, paths]) => paths.every((p) => drawing.plain.includes(p))).map(([k]) => k);
    expect(plainKeys).toEqual(['neck', 'chest', 'abs', 'obliques', 'hips', 'biceps', 'forearms', 'hands', 'serratus', 'feet']);
  });

  test('keys the view has no region for draw nothing', () => {
    const drawing = figureDrawing({ view: 'back', main: ['chest', 'lats'], extra: ['abs'] }, 'f');
    expect(drawing.main).toEqual(figureGeometry('f', 'back').groups.get('lats'));
    expect(drawing.assisting).toEqual([]);
  });

  test.each([
    [undefined, '--muscle'],
    ['strength', '--muscle'],
    ['stretch', '--stretch'],
    ['mobility', '--joint'],
  ] as const)('type %s highlights in %s', (type, colour) => {
    expect(figureDrawing({ view: 'front', type, main: ['abs'] }, 'm').highlight).toBe(colour);
  });
});

test('shades put each shaded region in its layer, the rest plain, and regions of the other view nowhere', () => {
  const groups = figureGeometry('f', 'front').groups;
  const drawing = shadedDrawing(new Map([['quads', 3], ['abs', 1], ['lats', 2]]), 3, 'f', 'front');
  expect(drawing.shades).toEqual([groups.get('abs'), [], groups.get('quads')]);
  expect(drawing.plain).toEqual([...groups].filter(([key]) => key !== 'quads' && key !== 'abs').flatMap(([, paths]) => paths));
  expect(viewBoxText(drawing.viewBox)).toBe('0 0 100 200');
});

describe('joint markers', () => {
  test('wrist rings on the female figure are mirror images about x = 50', () => {
    const [left, right] = figureDrawing(catalogSpec('wrist_circles'), 'f').markers;
    expect(left.size).toBe('normal');
    expect(right.size).toBe('normal');
    expect(left.y).toBe(right.y);
    expect(left.x + right.x).toBeCloseTo(100, 10);
    // Arm transform: 50 + (19.2 − 50) × 0.84 + 0.4.
    expect(left.x).toBeCloseTo(24.528, 10);
  });

  test('the spine is seven small points on the centre line, the neck one normal marker', () => {
    const markers = figureDrawing({ view: 'back', joints: ['spine', 'neck'] }, 'm').markers;
    expect(markers.map((m) => [m.x, m.size])).toEqual([
      ...Array.from({ length: 7 }, () => [50, 'small']),
      [50, 'normal'],
    ]);
    const ys = markers.map((m) => m.y);
    expect(ys.slice(0, 7)).toEqual([...ys.slice(0, 7)].sort((a, b) => a - b));
  });

  test('paired body joints get two markers, in the order the joints are listed', () => {
    const markers = figureDrawing({ view: 'front', joints: ['knees', 'shoulders'] }, 'm').markers;
    expect(markers).toHaveLength(4);
    expect(markers[0].y).toBeGreaterThan(markers[2].y);
    expect(markers[0].x + markers[1].x).toBeCloseTo(100, 10);
  });
});
