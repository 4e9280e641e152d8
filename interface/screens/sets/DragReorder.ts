// Reordering a list by dragging a row's handle or with its arrow keys. The list
// owns the order; this only tells it where a row goes.
import type { JSX, RefObject } from 'preact';
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { autoScrollDelta, dragOffset, dragTargetIndex, keyboardMoveTarget, moveItem, type RowBox } from './reorder';

export interface DragHandleProps {
  'data-drag-handle': true;
  onPointerDown: (event: JSX.TargetedPointerEvent<HTMLElement>) => void;
  onKeyDown: (event: JSX.TargetedKeyboardEvent<HTMLElement>) => void;
}

export interface DragRowProps {
  'data-drag-id': string;
  style?: { transform: string };
}

export interface DragReorder<E extends HTMLElement = HTMLElement> {
  /** Goes on the list element, whose rows carry `rowProps`. */
  listRef: RefObject<E>;
  /** The row being dragged, or null. */
  draggingId: string | null;
  handleProps: (id: string) => DragHandleProps;
  rowProps: (id: string) => DragRowProps;
}

/** What a running drag remembers between pointer events and frames. */
interface DragSession {
  id: string;
  /** Pointer y within the row when it was grabbed. */
  grabOffset: number;
  /** Last pointer position, viewport y. */
  clientY: number;
  /** The scrolling box found when the drag began, if any. */
  scroller: HTMLElement | null;
  frame: number;
  /** The order changed and the offset waits for the new layout. */
  awaitingLayout: boolean;
  stop: () => void;
}

function rowsOf(list: HTMLElement): HTMLElement[] {
  return [...list.querySelectorAll<HTMLElement>('[data-drag-id]')];
}

function rowOf(list: HTMLElement, id: string): HTMLElement | undefined {
  return rowsOf(list).find((row) => row.dataset.dragId === id);
}

// Layout positions, which the dragged row's own translation does not move.
function rowBox(row: HTMLElement, list: HTMLElement): RowBox {
  const top = row.offsetParent === list ? row.offsetTop : row.offsetTop - list.offsetTop;
  return { top, height: row.offsetHeight };
}

function scrollingAncestor(element: HTMLElement): HTMLElement | null {
  for (let node = element.parentElement; node; node = node.parentElement) {
    const overflow = getComputedStyle(node).overflowY;
    if ((overflow === 'auto' || overflow === 'scroll') && node.scrollHeight > node.clientHeight) return node;
  }
  return null;
}

export function useDragReorder<T extends { id: string }, E extends HTMLElement = HTMLElement>(
  items: readonly T[],
  setItems: (next: T[]) => void,
): DragReorder<E> {
  const listRef = useRef<E>(null);
  const [draggingId, setDraggingId] = useState<string | null>(null);
  const [offset, setOffset] = useState(0);
  const latest = useRef({ items, setItems });
  latest.current = { items, setItems };
  const session = useRef<DragSession | null>(null);

  const pointerY = (list: HTMLElement, drag: DragSession) => drag.clientY - list.getBoundingClientRect().top;

  const placeUnderPointer = (drag: DragSession) => {
    const list = listRef.current;
    const row = list && rowOf(list, drag.id);
    if (!list || !row) return;
    setOffset(dragOffset(pointerY(list, drag), drag.grabOffset, rowBox(row, list).top));
  };

  const follow = (drag: DragSession) => {
    const list = listRef.current;
    if (!list || drag.awaitingLayout) return;
    const rows = rowsOf(list);
    const index = rows.findIndex((row) => row.dataset.dragId === drag.id);
    if (index < 0) return;
    const boxes = rows.map((row) => rowBox(row, list));
    const target = dragTargetIndex(boxes, index, pointerY(list, drag), drag.grabOffset);
    if (target === index) {
      setOffset(dragOffset(pointerY(list, drag), drag.grabOffset, boxes[index].top));
      return;
    }
    const { items: current, setItems: apply } = latest.current;
    const from = current.findIndex((item) => item.id === drag.id);
    if (from < 0) return;
    drag.awaitingLayout = true;
    apply(moveItem(current, from, target));
  };

  // Set by a key move: the handle to give the focus back to once the row has moved.
  const refocusId = useRef<string | null>(null);
  const focusHandle = (id: string) => {
    const list = listRef.current;
    list && rowOf(list, id)?.querySelector<HTMLElement>('[data-drag-handle]')?.focus();
  };

  useLayoutEffect(() => {
    const drag = session.current;
    if (drag?.awaitingLayout) {
      drag.awaitingLayout = false;
      placeUnderPointer(drag);
    }
    // Moving the row in the document takes the focus from its handle; the next key must find it there.
    if (refocusId.current !== null) focusHandle(refocusId.current);
  }, [items]);

  useEffect(() => () => session.current?.stop(), []);

  const start = (id: string, event: JSX.TargetedPointerEvent<HTMLElement>) => {
    const list = listRef.current;
    const row = list && rowOf(list, id);
    if (event.button !== 0 || !event.isPrimary || !list || !row) return;
    event.preventDefault();
    session.current?.stop();

    const onMove = (move: PointerEvent) => {
      drag.clientY = move.clientY;
      follow(drag);
    };
    const tick = () => {
      const { scroller } = drag;
      if (scroller) {
        const box = scroller.getBoundingClientRect();
        const delta = autoScrollDelta(drag.clientY, box.top, box.bottom);
        const before = scroller.scrollTop;
        if (delta !== 0) scroller.scrollTop = before + delta;
        if (scroller.scrollTop !== before) follow(drag);
      }
      drag.frame = requestAnimationFrame(tick);
    };
    const stop = () => {
      cancelAnimationFrame(drag.frame);
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', stop);
      window.removeEventListener('pointercancel', stop);
      if (session.current === drag) session.current = null;
      setDraggingId(null);
      setOffset(0);
    };
    const drag: DragSession = {
      id,
      grabOffset: event.clientY - list.getBoundingClientRect().top - rowBox(row, list).top,
      clientY: event.clientY,
      scroller: scrollingAncestor(list),
      frame: 0,
      awaitingLayout: false,
      stop,
    };
    session.current = drag;
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', stop);
    window.addEventListener('pointercancel', stop);
    drag.frame = requestAnimationFrame(tick);
    setDraggingId(id);
    setOffset(0);
  };

  const moveByKey = (id: string, event: JSX.TargetedKeyboardEvent<HTMLElement>) => {
    const { items: current, setItems: apply } = latest.current;
    const from = current.findIndex((item) => item.id === id);
    const to = keyboardMoveTarget(from, event.key, current.length);
    if (to === null) return;
    event.preventDefault();
    refocusId.current = id;
    apply(moveItem(current, from, to));
    requestAnimationFrame(() => {
      if (refocusId.current === id) {
        refocusId.current = null;
        focusHandle(id);
      }
    });
  };

  return {
    listRef,
    draggingId,
    handleProps: (id) => ({
      'data-drag-handle': true,
      onPointerDown: (event) => start(id, event),
      onKeyDown: (event) => moveByKey(id, event),
    }),
    rowProps: (id) =>
      id === draggingId
        ? { 'data-drag-id': id, style: { transform: `translateY(${offset}px)` } }
        : { 'data-drag-id': id },
  };
}
