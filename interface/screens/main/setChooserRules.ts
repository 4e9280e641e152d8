// The set chooser's rows and keys. Rows are one sequence: the create row at
// index 0, then the presets, then the own sets.
import type { SetOption } from './setOptions';

export const CREATE_ROW_ID = '__create__';

export function chooserRowIds(presets: readonly SetOption[], own: readonly SetOption[]): string[] {
  return [CREATE_ROW_ID, ...presets.map((option) => option.id), ...own.map((option) => option.id)];
}

/** The option the button shows: the current group among the presets, then the own sets; else the first preset. */
export function shownOption(
  groupId: string,
  presets: readonly SetOption[],
  own: readonly SetOption[],
): { option: SetOption; own: boolean } {
  const preset = presets.find((option) => option.id === groupId);
  if (preset) return { option: preset, own: false };
  const mine = own.find((option) => option.id === groupId);
  if (mine) return { option: mine, own: true };
  return { option: presets[0], own: false };
}

/** Where the active row starts when the list opens: the current group's row, else the create row. */
export function openingIndex(rowIds: readonly string[], groupId: string): number {
  return Math.max(0, rowIds.indexOf(groupId));
}

export type ListKeyAction =
  | { kind: 'move'; index: number }
  | { kind: 'choose' }
  /** Escape: close and give the focus back to the button. */
  | { kind: 'close' }
  /** Tab: close and let the focus move on. */
  | { kind: 'leave' };

/** What a key does while the list has the focus; null for keys it ignores. */
export function listKeyAction(key: string, index: number, rowCount: number): ListKeyAction | null {
  const last = rowCount - 1;
  switch (key) {
    case 'ArrowDown':
      return { kind: 'move', index: Math.min(index + 1, last) };
    case 'ArrowUp':
      return { kind: 'move', index: Math.max(index - 1, 0) };
    case 'Home':
      return { kind: 'move', index: 0 };
    case 'End':
      return { kind: 'move', index: last };
    case 'Enter':
    case ' ':
      return { kind: 'choose' };
    case 'Escape':
      return { kind: 'close' };
    case 'Tab':
      return { kind: 'leave' };
    default:
      return null;
  }
}

export type ChooseOutcome = { kind: 'create' } | { kind: 'change'; id: string } | { kind: 'none' };

/** Choosing a row: the create row creates, another group changes to it, the current group's row does nothing more. */
export function chooseOutcome(rowIds: readonly string[], index: number, groupId: string): ChooseOutcome {
  const id = rowIds[index];
  if (index === 0 || id === CREATE_ROW_ID) return { kind: 'create' };
  if (id === undefined || id === groupId) return { kind: 'none' };
  return { kind: 'change', id };
}
