import { describe, expect, it } from 'vitest';
import {
  autoScrollDelta,
  dragOffset,
  dragTargetIndex,
  keyboardMoveTarget,
  moveItem,
  type RowBox,
} from '../../../screens/sets/reorder';

/** Rows of 50 px with 10 px between them: tops 0, 60, 120, 180. */
const rows: RowBox[] = [0, 60, 120, 180].map((top) => ({ top, height: 50 }));

describe('moving an item', () => {
  it.each([
    [0, 2, ['b', 'c', 'a', 'd']],
    [3, 0, ['d', 'a', 'b', 'c']],
    [1, 1, ['a', 'b', 'c', 'd']],
    [2, 3, ['a', 'b', 'd', 'c']],
  ])('from %i to %i gives %j', (from, to, order) => {
    expect(moveItem(['a', 'b', 'c', 'd'], from, to)).toEqual(order);
  });

  it('leaves the given list as it was', () => {
    const items = ['a', 'b'];
    moveItem(items, 0, 1);
    expect(items).toEqual(['a', 'b']);
  });
});

describe('drag target', () => {
  // Grabbed 20 px below the row's top, so the pointer sits at top + 20 and the centre at top + 25.
  const grab = 20;

  it.each([
    ['stays while its centre is above the next centre', 0, 60 + grab - 1, 0],
    ['passes a row once its centre goes below that row’s centre', 0, 60 + grab + 1, 1],
    ['goes to the end past the last centre', 0, 400, 3],
    ['goes to the top above the first centre', 3, -100, 0],
    ['moves up past one row', 2, 60 + grab - 1, 1],
    ['stays in place when not moved', 2, 120 + grab, 2],
  ])('%s', (_name, dragIndex, pointerY, target) => {
    expect(dragTargetIndex(rows, dragIndex, pointerY, grab)).toBe(target);
  });

  it('keeps the row under the pointer where it was grabbed', () => {
    expect(dragOffset(95, 20, 60)).toBe(15);
    expect(dragOffset(50, 20, 60)).toBe(-30);
  });
});

describe('auto-scroll near the edges', () => {
  // A scrolling box from 100 to 500 px.
  it.each([
    [147, -10],
    [148, 0],
    [300, 0],
    [452, 0],
    [453, 10],
    [20, -10],
    [900, 10],
  ])('a pointer at %i scrolls by %i', (y, delta) => {
    expect(autoScrollDelta(y, 100, 500)).toBe(delta);
  });
});

describe('keyboard moves', () => {
  it.each([
    [0, 'ArrowUp', null],
    [0, 'ArrowDown', 1],
    [2, 'ArrowUp', 1],
    [3, 'ArrowDown', null],
    [1, 'ArrowLeft', null],
    [1, 'Enter', null],
    [-1, 'ArrowDown', null],
  ])('row %i with %s goes to %s', (index, keyName, target) => {
    expect(keyboardMoveTarget(index, keyName, 4)).toBe(target);
  });
});
