// The muscle map: a body figure with the exercise's muscles coloured and its
// moved joints ringed. Decorative only; the text next to it says the same.

import type { ComponentChildren } from 'preact';
import type { MuscleSpec } from '../model';
import type { FigureView, MuscleKey } from '../model';
import { figureDrawing, shadedDrawing } from './drawing';
import type { FigureColour, FigureDrawing } from './drawing';
import type { JointMarker } from './markers';
import { viewBoxText } from './crop';
import { formatCoordinate } from './path';
import type { Figure } from './tables';

// Opacities of the layers, from the body outline up to the main work.
const SILHOUETTE_OPACITY = 0.17;
const HAIR_OPACITY = 0.32;
const PLAIN_OPACITY = 0.13;
const ASSISTING_OPACITY = 0.45;

const MARKER_SHAPE = {
  normal: { ring: 4.2, stroke: 2.2, dot: 1.4 },
  small: { ring: 3, stroke: 1.8, dot: 1 },
} as const;

const TEXT_COLOUR = 'currentColor';
const JOINT_COLOUR: FigureColour = '--joint';

export interface MuscleFigureProps {
  spec: MuscleSpec;
  figure: Figure;
  /** Crop to the worked half of the body, for list icons. */
  crop?: boolean;
  class?: string;
}

function Paths({ paths, colour, opacity, shade }: { paths: readonly string[]; colour: string; opacity?: number; shade?: number }) {
  if (paths.length === 0) return null;
  return (
    <g style={{ fill: colour }} fill-opacity={opacity} data-shade={shade}>
      {paths.map((d, i) => (
        <path key={i} d={d} />
      ))}
    </g>
  );
}

function Marker({ marker }: { marker: JointMarker }) {
  const shape = MARKER_SHAPE[marker.size];
  // Same precision as the path numbers; more digits add nothing at this scale.
  const cx = formatCoordinate(marker.x);
  const cy = formatCoordinate(marker.y);
  return (
    <>
      <circle
        cx={cx}
        cy={cy}
        r={shape.ring}
        fill="none"
        stroke-width={shape.stroke}
        style={{ stroke: `var(${JOINT_COLOUR})` }}
      />
      <circle cx={cx} cy={cy} r={shape.dot} style={{ fill: `var(${JOINT_COLOUR})` }} />
    </>
  );
}

/** The parts every mode draws alike: the frame, the silhouette, the hair and the unworked regions. */
function FigureFrame({
  drawing,
  class: className,
  children,
}: {
  drawing: Pick<FigureDrawing, 'viewBox' | 'silhouette' | 'hair' | 'plain'>;
  class?: string;
  children: ComponentChildren;
}) {
  return (
    <svg
      xmlns="http://www.w3.org/2000/svg"
      viewBox={viewBoxText(drawing.viewBox)}
      class={className}
      aria-hidden="true"
      focusable="false"
    >
      <Paths paths={drawing.silhouette} colour={TEXT_COLOUR} opacity={SILHOUETTE_OPACITY} />
      <Paths paths={[drawing.hair]} colour={TEXT_COLOUR} opacity={HAIR_OPACITY} />
      <Paths paths={drawing.plain} colour={TEXT_COLOUR} opacity={PLAIN_OPACITY} />
      {children}
    </svg>
  );
}

export function MuscleFigure({ spec, figure, crop = false, class: className }: MuscleFigureProps) {
  const drawing = figureDrawing(spec, figure, crop);
  const highlight = `var(${drawing.highlight})`;
  return (
    <FigureFrame drawing={drawing} class={className}>
      <Paths paths={drawing.assisting} colour={highlight} opacity={ASSISTING_OPACITY} />
      <Paths paths={drawing.main} colour={highlight} />
      {drawing.markers.length > 0 && (
        <g>
          {drawing.markers.map((m, i) => (
            <Marker key={i} marker={m} />
          ))}
        </g>
      )}
    </FigureFrame>
  );
}

/** Opacities of the shades of the weights mode, lightest first. */
export const SHADE_OPACITIES = [0.3, 0.5, 0.75, 1] as const;

export interface ShadedMuscleFigureProps {
  /** Shade of each worked muscle, 1 (least) to `SHADE_OPACITIES.length`. */
  shades: ReadonlyMap<MuscleKey, number>;
  view: FigureView;
  figure: Figure;
  class?: string;
}

/** The weights mode: the whole figure, worked muscles in steps of green, the rest plain. */
export function ShadedMuscleFigure({ shades, view, figure, class: className }: ShadedMuscleFigureProps) {
  const drawing = shadedDrawing(shades, SHADE_OPACITIES.length, figure, view);
  return (
    <FigureFrame drawing={drawing} class={className}>
      {drawing.shades.map((paths, i) => (
        <Paths key={i} paths={paths} colour="var(--green)" opacity={SHADE_OPACITIES[i]} shade={i + 1} />
      ))}
    </FigureFrame>
  );
}
