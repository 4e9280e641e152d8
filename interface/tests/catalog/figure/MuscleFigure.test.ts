import { afterEach, describe, expect, test } from 'vitest';
import { h, render } from 'preact';
import { MuscleFigure } from '../../../catalog/figure/MuscleFigure';
import { figureGeometry } from '../../../catalog/figure/geometry';
import type { MuscleSpec } from '../../../catalog/model';
import type { Figure } from '../../../catalog/figure/tables';
import { LocalStore, STORE_KEYS } from '../../../store/localStore';
import { MemoryStorage } from '../../store/fakeStorage';

let root: HTMLElement | undefined;

function draw(spec: MuscleSpec, figure: Figure = 'm', crop = false, className?: string): SVGSVGElement {
  root = document.createElement('div');
  document.body.append(root);
  render(h(MuscleFigure, { spec, figure, crop, class: className }), root);
  const svg = root.querySelector('svg');
  if (!svg) throw new Error('no picture drawn');
  return svg;
}

afterEach(() => {
  if (root) render(null, root);
  root?.remove();
  root = undefined;
});

/** Each layer group as [fill, fill-opacity, path count]. */
function layers(svg: SVGSVGElement): Array<[string, string | null, number]> {
  return [...svg.querySelectorAll(':scope > g')]
    .filter((g) => g.querySelector('path'))
    .map((g) => [(g as SVGGElement).style.fill, g.getAttribute('fill-opacity'), g.querySelectorAll('path').length]);
}

describe('MuscleFigure', () => {
  test('is a decorative picture: hidden from assistive technology, not focusable, no text', () => {
    const svg = draw({ view: 'front' }, 'm', false, 'exercise-icon');
    expect(svg.getAttribute('aria-hidden')).toBe('true');
    expect(svg.getAttribute('focusable')).toBe('false');
    expect(svg.getAttribute('class')).toBe('exercise-icon');
    expect(svg.textContent).toBe('');
  });

  test('the default muscle spec draws silhouette, hair and every front region in the text colour', () => {
    const svg = draw({ view: 'front' }, 'f', true);
    expect(svg.getAttribute('viewBox')).toBe('0 0 100 200');
    expect(layers(svg)).toEqual([
      ['currentColor', '0.17', 7],
      ['currentColor', '0.32', 1],
      ['currentColor', '0.13', 32],
    ]);
    expect(svg.querySelectorAll('circle')).toHaveLength(0);
  });

  test('layers stack plain, assisting and main regions with the type’s colour', () => {
    const groups = figureGeometry('m', 'front').groups;
    const svg = draw({ view: 'front', type: 'stretch', main: ['abs', 'serratus'], extra: ['delts', 'obliques'] }, 'm', true);
    expect(svg.getAttribute('viewBox')).toBe('0 21 100 100');
    expect(layers(svg)).toEqual([
      ['currentColor', '0.17', 7],
      ['currentColor', '0.32', 1],
      ['currentColor', '0.13', 36 - 8 - 2 - 2 - 2],
      ['var(--stretch)', '0.45', 4],
      ['var(--stretch)', null, 10],
    ]);
    const mainPaths = [...svg.querySelectorAll(':scope > g:last-of-type path')].map((p) => p.getAttribute('d'));
    expect(mainPaths).toEqual([...(groups.get('abs') ?? []), ...(groups.get('serratus') ?? [])]);
  });

  test('joint markers are a ring and a dot in the joint colour, on top of everything', () => {
    const svg = draw({ view: 'back', type: 'mobility', extra: ['lowerBack'], joints: ['neck', 'spine'] }, 'm');
    const circles = [...svg.querySelectorAll('circle')];
    expect(svg.lastElementChild?.querySelectorAll('circle')).toHaveLength(circles.length);
    expect(circles.map((c) => [c.getAttribute('r'), c.getAttribute('stroke-width'), c.getAttribute('fill')])).toEqual([
      ['4.2', '2.2', 'none'],
      ['1.4', null, null],
      ...Array.from({ length: 7 }, () => [
        ['3', '1.8', 'none'],
        ['1', null, null],
      ]).flat(),
    ]);
    for (const [i, c] of circles.entries()) {
      const colour = i % 2 === 0 ? c.style.stroke : c.style.fill;
      expect(colour).toBe('var(--joint)');
    }
  });

  test('wrist rings on the female figure sit mirrored about x = 50', () => {
    const svg = draw({ view: 'front', type: 'mobility', extra: ['forearms'], joints: ['wrists'] }, 'f', true);
    const rings = [...svg.querySelectorAll('circle[fill="none"]')];
    expect(rings.map((r) => [r.getAttribute('cx'), r.getAttribute('cy')])).toEqual([
      ['24.5', '98.1'],
      ['75.5', '98.1'],
    ]);
  });

  test.each([
    ['a figure other than m and f', 'x', { view: 'front' }],
    ['a view the figure does not have', 'f', { view: 'side', main: ['abs'] }],
    ['muscle lists that are not lists', 'm', { view: 'front', main: 'abs', extra: 7, joints: 'knees' }],
    ['unknown muscle and joint keys', 'm', { view: 'back', type: 'dance', main: ['wings', '__proto__'], joints: ['tail'] }],
  ])('draws a stored entry with %s as the store reads it', (_case, figure, muscles) => {
    const store = new LocalStore(
      new MemoryStorage({
        [STORE_KEYS.settings]: JSON.stringify({ figure }),
        [STORE_KEYS.customSets]: JSON.stringify([{ id: 'set_1', name: 'Mine', exercises: [{ id: 'ex_1', name: 'Odd', muscles }] }]),
      }),
    );
    const entry = store.loadSets()[0].exercises[0];
    const svg = draw(entry.muscles ?? { view: 'front' }, store.loadSettings().figure, true);
    expect(svg.querySelectorAll('path').length).toBeGreaterThan(0);
  });
});
