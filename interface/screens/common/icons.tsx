// The interface's line icons: a 24-unit grid, 2-unit round strokes in the current
// text colour, hidden from assistive technology (their buttons are named).
import type { ComponentChildren } from 'preact';

function Icon({ size, children }: { size: number; children: ComponentChildren }) {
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

/** A circle with its right half filled: follow the system. */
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

/** Three rising bars: the progress view. */
export const ChartIcon = () => (
  <Icon size={18}>
    <path d="M4 20h16M7 16v-3M12 16V8M17 16V4" />
  </Icon>
);

/** A crossed-out bell: reminders cannot reach the user. */
export const BellOffIcon = () => (
  <Icon size={22}>
    <path d="M13.7 21a2 2 0 0 1-3.4 0M18 8a6 6 0 0 0-9.3-5M6.3 6.3A6 6 0 0 0 6 8c0 7-3 9-3 9h14M2 2l20 20" />
  </Icon>
);

export const ChevronIcon = () => (
  <Icon size={18}>
    <path d="M6 9l6 6 6-6" />
  </Icon>
);

export const PencilIcon = ({ size = 16 }: { size?: number }) => (
  <Icon size={size}>
    <path d="M4 20h4L19 9a2.8 2.8 0 0 0-4-4L4 16v4ZM13.5 6.5l4 4" />
  </Icon>
);

export const CopyIcon = ({ size = 16 }: { size?: number }) => (
  <Icon size={size}>
    <rect x="8" y="8" width="12" height="12" rx="2.5" />
    <path d="M16 8V6a2 2 0 0 0-2-2H6a2 2 0 0 0-2 2v8a2 2 0 0 0 2 2h2" />
  </Icon>
);

/** The check mark of a finished break. */
export const CheckIcon = () => (
  <svg viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="3" stroke-linecap="round" stroke-linejoin="round" aria-hidden="true" focusable="false">
    <path d="M5 12.5l4.5 4.5L19 7.5" />
  </svg>
);

// Eight teeth around a ring.
const TEETH_PATH = Array.from({ length: 8 }, (_, i) => {
  const angle = (i * Math.PI) / 4;
  const x = (r: number) => (12 + r * Math.cos(angle)).toFixed(2);
  const y = (r: number) => (12 + r * Math.sin(angle)).toFixed(2);
  return `M${x(6.5)} ${y(6.5)}L${x(9.8)} ${y(9.8)}`;
}).join('');

export const GearIcon = () => (
  <Icon size={20}>
    <circle cx="12" cy="12" r="6.5" />
    <circle cx="12" cy="12" r="2.6" />
    <path d={TEETH_PATH} stroke-width="3.2" stroke-linecap="butt" />
  </Icon>
);

/** Six dots in two columns: the handle that drags a row. */
export function GripIcon() {
  const dots = [5, 10, 15].flatMap((y) => [
    [7, y],
    [13, y],
  ]);
  return (
    <svg viewBox="0 0 20 20" width="14" height="18" aria-hidden="true" focusable="false">
      {dots.map(([x, y]) => (
        <circle key={`${x}-${y}`} cx={x} cy={y} r="1.6" fill="currentColor" />
      ))}
    </svg>
  );
}
