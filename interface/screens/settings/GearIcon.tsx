// Eight teeth around a ring, in the current text colour.
const TEETH = Array.from({ length: 8 }, (_, i) => (i * Math.PI) / 4);

function tooth(angle: number): string {
  const x = (r: number) => (12 + r * Math.cos(angle)).toFixed(2);
  const y = (r: number) => (12 + r * Math.sin(angle)).toFixed(2);
  return `M${x(6.5)} ${y(6.5)}L${x(9.8)} ${y(9.8)}`;
}

const TEETH_PATH = TEETH.map(tooth).join('');

export function GearIcon() {
  return (
    <svg viewBox="0 0 24 24" width="20" height="20" aria-hidden="true" focusable="false">
      <g fill="none" stroke="currentColor">
        <circle cx="12" cy="12" r="6.5" stroke-width="2" />
        <circle cx="12" cy="12" r="2.6" stroke-width="2" />
        <path d={TEETH_PATH} stroke-width="3.2" />
      </g>
    </svg>
  );
}
