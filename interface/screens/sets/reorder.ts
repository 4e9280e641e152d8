// Index arithmetic of reordering the set editor's list by pointer and by keys.

/** Distance from the scrolling box's edge within which a drag scrolls it, in px. */
export const AUTO_SCROLL_EDGE_PX = 48;
/** How far a drag near the edge scrolls per display frame, in px. */
export const AUTO_SCROLL_STEP_PX = 10;

/** A row's place within the list, measured from the list's top. */
export interface RowBox {
  top: number;
  height: number;
}

/** The list with one item taken out and put in at `to` (the others close up). */
export function moveItem<T>(items: readonly T[], from: number, to: number): T[] {
  const next = [...items];
  const [moved] = next.splice(from, 1);
  next.splice(to, 0, moved);
  return next;
}

/**
 * Where the dragged row belongs: the number of other rows whose centre lies
 * above the dragged row's centre, as the pointer carries it.
 */
export function dragTargetIndex(rows: readonly RowBox[], dragIndex: number, pointerY: number, grabOffset: number): number {
  const centre = pointerY - grabOffset + rows[dragIndex].height / 2;
  return rows.filter((row, i) => i !== dragIndex && row.top + row.height / 2 < centre).length;
}

/** How far the dragged row is moved from its place so that it stays where it was grabbed. */
export function dragOffset(pointerY: number, grabOffset: number, rowTop: number): number {
  return pointerY - grabOffset - rowTop;
}

/** Scroll per frame for a pointer at `pointerY` over a box from `top` to `bottom` (all in viewport px). */
export function autoScrollDelta(pointerY: number, top: number, bottom: number): number {
  if (pointerY < top + AUTO_SCROLL_EDGE_PX) return -AUTO_SCROLL_STEP_PX;
  if (pointerY > bottom - AUTO_SCROLL_EDGE_PX) return AUTO_SCROLL_STEP_PX;
  return 0;
}

/** Arrow Up and Arrow Down move a row by one place; null where the key does nothing. */
export function keyboardMoveTarget(index: number, key: string, length: number): number | null {
  const target = key === 'ArrowUp' ? index - 1 : key === 'ArrowDown' ? index + 1 : null;
  return target !== null && index >= 0 && target >= 0 && target < length ? target : null;
}
