// The built geometry, kept for the life of the interface: the outline tables
// never change, so each figure and view is built once and then only read.

import type { FigureView } from '../model';
import { buildFigureGeometry } from './build';
import type { FigureGeometry } from './build';
import type { Figure } from './tables';

export type { FigureGeometry, RegionExtent } from './build';

const built = new Map<string, FigureGeometry>();

export function figureGeometry(figure: Figure, view: FigureView): FigureGeometry {
  const key = `${figure}:${view}`;
  let geometry = built.get(key);
  if (!geometry) {
    geometry = buildFigureGeometry(figure, view);
    built.set(key, geometry);
  }
  return geometry;
}
