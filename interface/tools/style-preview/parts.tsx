// Small drawn parts that the views own; the preview draws stand-ins with the same classes.

import type { ComponentChildren } from 'preact';
import { MuscleFigure } from '../../catalog/figure/MuscleFigure';
import type { MuscleSpec } from '../../catalog';

export type Phase = 'idle' | 'working' | 'snoozed' | 'alert' | 'exercising' | 'back';

function Icon({ size = 18, children }: { size?: number; children: ComponentChildren }) {
  return (
    <svg
      viewBox="0 0 24 24"
      width={size}
      height={size}
      fill="none"
      stroke="currentColor"
      stroke-width="2"
      stroke-linecap="round"
      stroke-linejoin="round"
      aria-hidden="true"
      focusable="false"
    >
      {children}
    </svg>
  );
}

export const AutoIcon = () => (
  <Icon size={16}>
    <circle cx="12" cy="12" r="8.5" />
    <path d="M12 3.5a8.5 8.5 0 0 1 0 17z" fill="currentColor" />
  </Icon>
);

export const SunIcon = () => (
  <Icon size={16}>
    <circle cx="12" cy="12" r="4" />
    <path d="M12 2v2M12 20v2M4.9 4.9l1.4 1.4M17.7 17.7l1.4 1.4M2 12h2M20 12h2M4.9 19.1l1.4-1.4M17.7 6.3l1.4-1.4" />
  </Icon>
);

export const MoonIcon = () => (
  <Icon size={16}>
    <path d="M20 14.5A8 8 0 0 1 9.5 4a8 8 0 1 0 10.5 10.5z" />
  </Icon>
);

export const BellOffIcon = () => (
  <Icon size={22}>
    <path d="M13.7 21a2 2 0 0 1-3.4 0M18 8a6 6 0 0 0-9.3-5M6.3 6.3A6 6 0 0 0 6 8c0 7-3 9-3 9h14M2 2l20 20" />
  </Icon>
);

export const DownloadIcon = () => (
  <Icon size={22}>
    <path d="M12 4v11M7 10l5 5 5-5M5 20h14" />
  </Icon>
);

export const GearIcon = () => (
  <Icon size={20}>
    <circle cx="12" cy="12" r="6.5" />
    <circle cx="12" cy="12" r="2.6" />
  </Icon>
);

export const PencilIcon = ({ size = 16 }: { size?: number }) => (
  <Icon size={size}>
    <path d="M4 20h4L19 9l-4-4L4 16z" />
  </Icon>
);

export const CopyIcon = ({ size = 16 }: { size?: number }) => (
  <Icon size={size}>
    <rect x="8" y="8" width="12" height="12" rx="2.5" />
    <path d="M16 8V6a2 2 0 0 0-2-2H6a2 2 0 0 0-2 2v8a2 2 0 0 0 2 2h2" />
  </Icon>
);

export const ChevronIcon = () => (
  <Icon size={18}>
    <path d="M6 9l6 6 6-6" />
  </Icon>
);

export const GripIcon = () => (
  <svg viewBox="0 0 10 16" width="10" height="16" aria-hidden="true" focusable="false" fill="currentColor">
    {[3, 8, 13].map((y) => [2.5, 7.5].map((x) => <circle key={`${x}-${y}`} cx={x} cy={y} r="1.5" />))}
  </svg>
);

export function Figure({ spec, crop = false }: { spec: MuscleSpec; crop?: boolean }) {
  return <MuscleFigure spec={spec} figure="m" crop={crop} />;
}

const RADIUS = 151;
const CIRCUMFERENCE = 2 * Math.PI * RADIUS;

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
  const counting = phase === 'working' || phase === 'snoozed' || phase === 'exercising';
  return (
    <div class={`ring ring-${phase}`}>
      <svg viewBox="0 0 320 320" aria-hidden="true" focusable="false">
        <defs>
          {/* The arc is turned by -90°, and the gradient with it: these ends come out at the
              top-left and bottom-right corners once turned. */}
          <linearGradient id={gradientId} x1="1" y1="0" x2="0" y2="1">
            <stop class="ring-stop-a" offset="0%" />
            <stop class="ring-stop-b" offset="100%" />
          </linearGradient>
        </defs>
        <circle class="ring-track" cx="160" cy="160" r={RADIUS} stroke-width="18" />
        <circle
          class="ring-arc"
          cx="160"
          cy="160"
          r={RADIUS}
          stroke-width="18"
          stroke={`url(#${gradientId})`}
          stroke-dasharray={`${CIRCUMFERENCE} ${CIRCUMFERENCE}`}
          stroke-dashoffset={counting ? CIRCUMFERENCE * progress : 0}
          transform="rotate(-90 160 160)"
        />
      </svg>
      <div class="ring-center">{children}</div>
    </div>
  );
}
