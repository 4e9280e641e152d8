// The set chooser by keyboard and pointer: opening, moving, choosing, closing,
// and the edit and copy actions.
import { h } from 'preact';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { SetChooser, type SetChooserProps } from '../../../screens/main/SetChooser';
import { ownSetOptions, presetOptions } from '../../../screens/main/setOptions';
import { button, click, find, fire, key, mount, startEnglish, unmountAll } from '../editorHarness';

beforeAll(() => startEnglish());
afterEach(() => unmountAll());

function open(groupId: string, withOwn = true) {
  const calls = { onChange: vi.fn(), onCreate: vi.fn(), onEdit: vi.fn(), onCopy: vi.fn() };
  const own = withOwn
    ? ownSetOptions([
        {
          id: 'set_mine',
          name: 'Mine',
          description: '',
          color: 'blue',
          exercises: [{ id: 'ex_1', name: 'Reach', description: '' }],
          createdAt: '2025-03-10T08:00:00.000Z',
          updatedAt: '2025-03-10T08:00:00.000Z',
        },
      ])
    : [];
  const props: SetChooserProps = { groupId, presets: presetOptions(), own, ...calls };
  const root = mount(h(SetChooser, props));
  return { root, calls, chooser: find<HTMLButtonElement>(root, '.select-button') };
}

const list = (root: HTMLElement) => root.querySelector<HTMLElement>('.select-list');
const activeLabel = (root: HTMLElement) => find(root, '.select-option.active .select-option-label').textContent;

describe('opening', () => {
  it('Arrow Down on the button opens the list on the current group and gives it the focus', () => {
    const { root, chooser } = open('strength');
    expect(key(chooser, 'ArrowDown').defaultPrevented).toBe(true);
    expect(document.activeElement).toBe(list(root));
    expect(chooser.getAttribute('aria-expanded')).toBe('true');
    expect(chooser.classList.contains('open')).toBe(true);
    expect(activeLabel(root)).toBe('Strength');
    expect(list(root)?.getAttribute('aria-activedescendant')).toBe(find(root, '.select-option.active [role="option"]').id);
  });

  it('a click on the button toggles the list; an unknown group opens on the create row', () => {
    const { root, chooser } = open('set_gone');
    click(chooser);
    expect(activeLabel(root)).toBe('Create your own set');
    // The shown option falls back to the first preset.
    expect(find(root, '.select-value').textContent).toBe('Light warm-up');
    click(chooser);
    expect(list(root)).toBeNull();
  });

  it('marks only the current group, shows My sets before the own sets and a divider after the create row', () => {
    const { root, chooser } = open('set_mine');
    click(chooser);
    expect([...root.querySelectorAll('.select-check')].map((check) => check.closest('.select-option')?.getAttribute('data-index'))).toEqual(['7']);
    expect(find(root, '.selected [role="option"]').getAttribute('aria-selected')).toBe('true');
    const order = [...find(root, '.select-list').children].map((child) => child.className.split(' ')[0]);
    expect(order.slice(0, 3)).toEqual(['select-option', 'select-divider', 'select-option']);
    expect(order.slice(-2)).toEqual(['select-group-title', 'select-option']);
  });
});

describe('keys while the list is open', () => {
  it('move the active row within bounds and choose it with Enter, giving the focus back', () => {
    const { root, chooser, calls } = open('warmup');
    key(chooser, 'ArrowDown');
    const listbox = list(root) as HTMLElement;
    key(listbox, 'ArrowUp');
    key(listbox, 'ArrowUp');
    expect(activeLabel(root)).toBe('Create your own set');
    key(listbox, 'End');
    expect(activeLabel(root)).toBe('Mine');
    key(listbox, 'ArrowDown');
    expect(activeLabel(root)).toBe('Mine');
    key(listbox, 'Home');
    key(listbox, 'ArrowDown');
    key(listbox, 'ArrowDown');
    expect(key(listbox, 'Enter').defaultPrevented).toBe(true);
    expect(list(root)).toBeNull();
    expect(document.activeElement).toBe(chooser);
    expect(calls.onChange).toHaveBeenCalledExactlyOnceWith('weightloss');
  });

  it('Space on the create row creates; on the current group it only closes', () => {
    const { root, chooser, calls } = open('warmup');
    key(chooser, 'ArrowDown');
    key(list(root) as HTMLElement, ' ');
    expect(calls.onChange).not.toHaveBeenCalled();
    key(chooser, 'ArrowDown');
    key(list(root) as HTMLElement, 'Home');
    key(list(root) as HTMLElement, ' ');
    expect(calls.onCreate).toHaveBeenCalledOnce();
  });

  it('Escape closes and refocuses the button; Tab closes without taking the key', () => {
    const { root, chooser, calls } = open('warmup');
    key(chooser, 'ArrowDown');
    expect(key(list(root) as HTMLElement, 'Escape').defaultPrevented).toBe(true);
    expect(list(root)).toBeNull();
    expect(document.activeElement).toBe(chooser);
    key(chooser, 'ArrowUp');
    expect(key(list(root) as HTMLElement, 'Tab').defaultPrevented).toBe(false);
    expect(list(root)).toBeNull();
    expect(key(chooser, 'x').defaultPrevented).toBe(false);
    expect(calls.onChange).not.toHaveBeenCalled();
  });
});

describe('pointer', () => {
  it('a row under the pointer becomes active and a click chooses it', () => {
    const { root, chooser, calls } = open('warmup');
    click(chooser);
    const row = find(root, '[data-index="3"]');
    fire(row, new MouseEvent('mousemove', { bubbles: true }));
    expect(activeLabel(root)).toBe('Strength');
    click(row);
    expect(calls.onChange).toHaveBeenCalledExactlyOnceWith('strength');
  });

  it('a press outside closes the list and chooses nothing', () => {
    const { root, chooser, calls } = open('warmup');
    click(chooser);
    fire(document.body, new PointerEvent('pointerdown', { bubbles: true }));
    expect(list(root)).toBeNull();
    expect(calls.onChange).not.toHaveBeenCalled();
  });

  it("a row's edit or copy acts on that row without choosing it", () => {
    const { root, chooser, calls } = open('warmup');
    click(chooser);
    click(find(root, '[data-index="7"] .row-action[aria-label="Edit: Mine"]'));
    expect(calls.onEdit).toHaveBeenCalledExactlyOnceWith('set_mine');
    expect(list(root)).toBeNull();
    click(chooser);
    // Presets have no edit.
    expect(root.querySelectorAll('[data-index="4"] .row-action')).toHaveLength(1);
    click(find(root, '[data-index="4"] .row-action'));
    expect(calls.onCopy).toHaveBeenCalledExactlyOnceWith('back_day');
    expect(calls.onChange).not.toHaveBeenCalled();
  });
});

describe('head actions', () => {
  it('offer edit only for an own set, and copy always, named after the shown option', () => {
    const preset = open('back_day', false);
    expect(preset.root.querySelectorAll('.set-action')).toHaveLength(1);
    click(button(preset.root, 'Copy: Back, all day'));
    expect(preset.calls.onCopy).toHaveBeenCalledExactlyOnceWith('back_day');

    const mine = open('set_mine');
    click(button(mine.root, 'Edit: Mine'));
    expect(mine.calls.onEdit).toHaveBeenCalledExactlyOnceWith('set_mine');
  });

  it('close the open list before the editor opens, the focus staying on them', () => {
    const { root, chooser, calls } = open('set_mine');
    for (const [name, call] of [['Edit: Mine', calls.onEdit], ['Copy: Mine', calls.onCopy]] as const) {
      click(chooser);
      const action = button(find(root, '.set-actions'), name);
      action.focus();
      click(action);
      expect(call).toHaveBeenCalledExactlyOnceWith('set_mine');
      expect(list(root)).toBeNull();
      expect(document.activeElement).toBe(action);
    }
  });
});

describe('Escape', () => {
  it('closes the list only: a popover behind it does not see the key', () => {
    const { root, chooser } = open('warmup');
    const behind = vi.fn();
    document.addEventListener('keydown', behind);
    click(chooser);
    key(find(root, '.select-list'), 'Escape');
    document.removeEventListener('keydown', behind);
    expect(list(root)).toBeNull();
    expect(document.activeElement).toBe(chooser);
    expect(behind).not.toHaveBeenCalled();
  });
});
