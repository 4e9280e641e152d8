// What one figure drawing consists of: which cached paths go into which layer,
// the markers and the window. Choosing only; nothing here builds geometry.

import type { FigureView, MuscleKey, MuscleSpec, MuscleType } from '../model';
import { figureGeometry } from './geometry';
import type { FigureGeometry } from './geometry';
import { jointMarkers } from './markers';
import type { JointMarker } from './markers';
import { JOINT_MARGIN, WHOLE_FIGURE, cropViewBox } from './crop';
import type { Span, ViewBox } from './crop';
import type { Figure } from './tables';

/** The theme's colour tokens that the figure paints with. */
export type FigureColour = '--muscle' | '--stretch' | '--joint';

const HIGHLIGHT_COLOUR: Readonly<Record<MuscleType, FigureColour>> = {
  strength: '--muscle',
  stretch: '--stretch',
  mobility: '--joint',
};

export interface FigureDrawing {
  readonly viewBox: ViewBox;
  readonly silhouette: readonly string[];
  readonly hair: string;
  /** Regions named in neither list, in region table order. */
  readonly plain: readonly string[];
  /** Assisting muscles, in their list's order. */
  readonly assisting: readonly string[];
  /** Main muscles, in their list's order; drawn last of the regions. */
  readonly main: readonly string[];
  readonly highlight: FigureColour;
  readonly markers: readonly JointMarker[];
}

function pathsOf(geometry: FigureGeometry, keys: readonly MuscleKey[]): string[] {
  return keys.flatMap((key) => geometry.groups.get(key) ?? []);
}

export function figureDrawing(spec: MuscleSpec, figure: Figure, crop = false): FigureDrawing {
  const geometry = figureGeometry(figure, spec.view);
  const main = spec.main ?? [];
  const extra = spec.extra ?? [];
  const markers = jointMarkers(spec.joints ?? [], figure);

  let viewBox = WHOLE_FIGURE;
  if (crop) {
    // Assisting muscles do not steer the crop: the window is about the main work.
    const spans: Span[] = [];
    for (const key of main) {
      const extent = geometry.extents.get(key);
      if (extent) spans.push(extent);
    }
    for (const m of markers) spans.push({ top: m.y - JOINT_MARGIN, bottom: m.y + JOINT_MARGIN });
    viewBox = cropViewBox(spans);
  }

  const named = new Set<MuscleKey>([...main, ...extra]);
  const plain: string[] = [];
  for (const [key, paths] of geometry.groups) {
    if (!named.has(key)) plain.push(...paths);
  }

  return {
    viewBox,
    silhouette: geometry.silhouette,
    hair: geometry.hair,
    plain,
    assisting: pathsOf(geometry, extra),
    main: pathsOf(geometry, main),
    highlight: HIGHLIGHT_COLOUR[spec.type ?? 'strength'],
    markers,
  };
}

export interface ShadedDrawing {
  readonly viewBox: ViewBox;
  readonly silhouette: readonly string[];
  readonly hair: string;
  /** Regions without a shade. */
  readonly plain: readonly string[];
  /** Paths of each shade, lightest first. */
  readonly shades: readonly (readonly string[])[];
}

/** The whole figure with each region in `shades` (1 to `steps`) in its layer. */
export function shadedDrawing(
  shades: ReadonlyMap<MuscleKey, number>,
  steps: number,
  figure: Figure,
  view: FigureView,
): ShadedDrawing {
  const geometry = figureGeometry(figure, view);
  const layers: string[][] = Array.from({ length: steps }, () => []);
  const plain: string[] = [];
  for (const [key, paths] of geometry.groups) {
    const step = shades.get(key);
    if (step === undefined) plain.push(...paths);
    else layers[Math.min(Math.max(step, 1), steps) - 1].push(...paths);
  }
  return { viewBox: WHOLE_FIGURE, silhouette: geometry.silhouette, hair: geometry.hair, plain, shades: layers };
}
