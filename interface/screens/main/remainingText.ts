// The countdown as the ring shows it.

/** The whole seconds the countdown shows: rounded up, so 59 001 ms shows as 60 s. */
export function shownSeconds(remainingMs: number): number {
  return Math.max(0, Math.ceil(remainingMs / 1000));
}

/** Whole seconds rounded up, as minutes and seconds of at least two digits each: 59 001 ms reads 01:00. */
export function remainingText(remainingMs: number): string {
  const seconds = shownSeconds(remainingMs);
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${pad(Math.floor(seconds / 60))}:${pad(seconds % 60)}`;
}
