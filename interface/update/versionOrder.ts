// Ordering of dotted version texts as the mobile release record writes them
// ("0.1.10", "1.2"). Loose on purpose: a piece is read like parseInt reads it,
// so "1.2.3-beta" compares as 1.2.3 and a piece with no number counts as 0.

function pieceValue(piece: string | undefined): number {
  if (piece === undefined) return 0;
  const value = Number.parseInt(piece, 10);
  return Number.isNaN(value) ? 0 : value;
}

/** True when version text `a` is higher than `b`; missing pieces count as 0, so 1.2 equals 1.2.0. */
export function isNewerVersion(a: string, b: string): boolean {
  const left = a.split('.');
  const right = b.split('.');
  const length = Math.max(left.length, right.length);
  for (let i = 0; i < length; i++) {
    const x = pieceValue(left[i]);
    const y = pieceValue(right[i]);
    if (x !== y) return x > y;
  }
  return false;
}
