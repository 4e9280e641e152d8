// Small drawn parts that the views own; the preview draws stand-ins with the same classes.
// The icons and the ring's geometry come from the views themselves, so they cannot drift.

import type { ComponentChildren } from 'preact';
import { MuscleFigure } from '../../catalog/figure/MuscleFigure';
import type { MuscleSpec } from '../../catalog';
import { arcOffset, RING_CENTRE, RING_CIRCUMFERENCE, RING_RADIUS, RING_SIZE, RING_STROKE } from '../../screens/main/ringGeometry';
import type { TimerPhase } from '../../store/records';

export { AutoIcon, BellOffIcon, ChevronIcon, CopyIcon, MoonIcon, PencilIcon, SunIcon } from '../../screens/common/icons';
export { DownloadIcon } from '../../update/DownloadIcon';

export type Phase = TimerPhase;

// Simplified stand-ins: the views draw the settings gear with teeth and the set
// editor's grip on a different grid.
export const GearIcon = () => (
  <svg
    viewBox="0 0 24 24"
    width="20"
    height="20"
    fill="none"
    stroke="currentColor"
    stroke-width="2"
    aria-hidden="true"
    focusable="false"
  >
    <circle cx="12" cy="12" r="6.5" />
    <circle cx="12" cy="12" r="2.6" />
  </svg>
);

export const GripIcon = () => (
  <svg viewBox="0 0 10 16" width="10" height="16" aria-hidden="true" focusable="false" fill="currentColor">
    {[3, 8, 13].map((y) => [2.5, 7.5].map((x) => <circle key={`${x}-${y}`} cx={x} cy={y} r="1.5" />))}
  </svg>
);

export function Figure({ spec, crop = false }: { spec: MuscleSpec; crop?: boolean }) {
  return <MuscleFigure spec={spec} figure="m" crop={crop} />;
}

/** The countdown ring as the main screen draws it; `gradientId` must be unique on the page. */
export function Ring({
  phase,
  progress,
  gradientId = 'ring-gradient',
  children,
}: {
  phase: Phase;
  progress: number;
  gradientId?: string;
  children: ComponentChildren;
}) {
  return (
    <div class={`ring ring-${phase}`}>
      <svg viewBox={`0 0 ${RING_SIZE} ${RING_SIZE}`} aria-hidden="true" focusable="false">
        <defs>
          {/* The arc is turned by -90°, and the gradient with it: these ends come out at the
              top-left and bottom-right corners once turned. */}
          <linearGradient id={gradientId} x1="1" y1="0" x2="0" y2="1">
            <stop class="ring-stop-a" offset="0%" />
            <stop class="ring-stop-b" offset="100%" />
          </linearGradient>
        </defs>
        <circle class="ring-track" cx={RING_CENTRE} cy={RING_CENTRE} r={RING_RADIUS} stroke-width={RING_STROKE} />
        <circle
          class="ring-arc"
          cx={RING_CENTRE}
          cy={RING_CENTRE}
          r={RING_RADIUS}
          stroke-width={RING_STROKE}
          stroke={`url(#${gradientId})`}
          stroke-dasharray={`${RING_CIRCUMFERENCE} ${RING_CIRCUMFERENCE}`}
          stroke-dashoffset={arcOffset(phase, progress)}
          transform={`rotate(-90 ${RING_CENTRE} ${RING_CENTRE})`}
        />
      </svg>
      <div class="ring-center">{children}</div>
    </div>
  );
}
