// The countdown as the ring shows it.

/** Whole seconds rounded up, as minutes and seconds of at least two digits each: 59 001 ms reads 01:00. */
export function remainingText(remainingMs: number): string {
  const seconds = Math.max(0, Math.ceil(remainingMs / 1000));
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${pad(Math.floor(seconds / 60))}:${pad(seconds % 60)}`;
}
