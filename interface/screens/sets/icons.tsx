// Small line icons of the set editor, drawn in the current text colour.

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

export function PencilIcon() {
  return (
    <svg viewBox="0 0 24 24" width="16" height="16" aria-hidden="true" focusable="false">
      <path
        d="M4 20h4L19 9a2.8 2.8 0 0 0-4-4L4 16v4ZM13.5 6.5l4 4"
        fill="none"
        stroke="currentColor"
        stroke-width="2"
        stroke-linecap="round"
        stroke-linejoin="round"
      />
    </svg>
  );
}
