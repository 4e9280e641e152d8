import { h } from 'preact';
import { useState } from 'preact/hooks';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { TimerSettingsPanel, type TimerSettingsPanelProps } from '../../../screens/settings/TimerSettingsPanel';
import { settingsPanelHandlers } from '../../../screens/settings/settingsHandlers';
import { defaultSettings, type Settings } from '../../../store/records';
import { button, click, find, fire, key, mount, startEnglish, type, typeKeys, unmountAll } from '../editorHarness';

beforeAll(() => startEnglish());
afterEach(unmountAll);

type Extra = Partial<Omit<TimerSettingsPanelProps, 'settings'>>;

/** The panel over settings held in state, as the main screen holds them; every change is recorded. */
function openPanel(initial: Partial<Settings> = {}, extra: Extra = {}) {
  const changes: Array<Partial<Settings>> = [];
  const playSignalPreview = vi.fn();
  const stopSignalPreview = vi.fn();
  function Host() {
    const [settings, setSettings] = useState<Settings>({ ...defaultSettings, ...initial });
    const handlers = settingsPanelHandlers((patch) => {
      changes.push(patch);
      setSettings((current) => ({ ...current, ...patch }));
    });
    return h(TimerSettingsPanel, {
      settings,
      ...handlers,
      playSignalPreview,
      stopSignalPreview,
      hasFinePointer: false,
      hostKind: 'desktop',
      osName: 'linux',
      ...extra,
    });
  }
  const root = mount(h(Host, {}));
  click(button(root, 'Settings'));
  const fields = [...root.querySelectorAll<HTMLInputElement>('.minutes-input')];
  return { root, changes, playSignalPreview, stopSignalPreview, work: fields[0], exercise: fields[1] };
}

const popover = (root: HTMLElement) => root.querySelector('.settings-popover');

describe('TimerSettingsPanel', () => {
  it('shows the durations in the summary and opens the popover from the gear', () => {
    const { root } = openPanel({ workMinutes: 45, exerciseMinutes: 3 });
    expect(find(root, '.timer-settings-summary').textContent).toBe('Break every: 45 minExercise time: 3 min');
    const gear = button(root, 'Settings');
    expect(gear.getAttribute('aria-expanded')).toBe('true');
    expect(gear.classList.contains('active')).toBe(true);
    expect(popover(root)?.getAttribute('role')).toBe('dialog');
    click(gear);
    expect(popover(root)).toBeNull();
    expect(gear.getAttribute('aria-expanded')).toBe('false');
  });

  it('applies 5 and 50 while 500 is typed, shows 500, and applies 240 on leaving the field', () => {
    const { work, changes } = openPanel();
    typeKeys(work, '500');
    expect(changes).toEqual([{ workMinutes: 5 }, { workMinutes: 50 }]);
    expect(work.value).toBe('500');
    fire(work, new FocusEvent('blur'));
    expect(changes.at(-1)).toEqual({ workMinutes: 240 });
    expect(work.value).toBe('240');
  });

  it('restores the current value when 0 is typed and Enter pressed', () => {
    const { exercise, changes } = openPanel({ exerciseMinutes: 4 });
    type(exercise, '0');
    expect(exercise.value).toBe('0');
    key(exercise, 'Enter');
    expect(exercise.value).toBe('4');
    expect(changes).toEqual([]);
  });

  it('keeps only digits: 4, a letter, then 5 shows 45', () => {
    const { exercise, changes } = openPanel();
    typeKeys(exercise, '4x5');
    expect(exercise.value).toBe('45');
    expect(changes.at(-1)).toEqual({ exerciseMinutes: 45 });
  });

  it('plus on 238 gives 240 and disables plus; minus on 3 gives 1 and disables minus', () => {
    const { root, changes } = openPanel({ workMinutes: 238, exerciseMinutes: 3 });
    const [workRow, exerciseRow] = root.querySelectorAll('.stepper');
    click(button(workRow, '+'));
    expect(changes).toEqual([{ workMinutes: 240 }]);
    expect(button(workRow, '+').disabled).toBe(true);
    click(button(exerciseRow, '−'));
    click(button(exerciseRow, '−'));
    expect(changes.slice(1)).toEqual([{ exerciseMinutes: 2 }, { exerciseMinutes: 1 }]);
    expect(button(exerciseRow, '−').disabled).toBe(true);
  });

  it('arrow keys step by one and leave the key without its default', () => {
    const { work, changes } = openPanel({ workMinutes: 30 });
    const up = key(work, 'ArrowUp');
    key(work, 'ArrowUp');
    key(work, 'ArrowDown');
    expect(up.defaultPrevented).toBe(true);
    expect(changes).toEqual([{ workMinutes: 31 }, { workMinutes: 32 }, { workMinutes: 31 }]);
  });

  it('previews the chosen repeat count and stops the preview when the popover closes', () => {
    const { root, changes, playSignalPreview, stopSignalPreview } = openPanel();
    click(button(root, 'Until pressed'));
    click(button(root, '2 times'));
    expect(changes).toEqual([{ signalRepeat: 0 }, { signalRepeat: 2 }]);
    expect(playSignalPreview.mock.calls).toEqual([[0], [2]]);
    expect(button(root, '2 times').getAttribute('aria-pressed')).toBe('true');
    expect(button(root, '2 times').textContent).toBe('2×');
    expect(stopSignalPreview).not.toHaveBeenCalled();
    click(button(root, 'Done'));
    expect(popover(root)).toBeNull();
    expect(stopSignalPreview).toHaveBeenCalledTimes(1);
  });

  it('closes on Escape and on a press outside, and stops nothing when no preview played', () => {
    const { root, stopSignalPreview } = openPanel();
    key(document.body, 'Escape');
    expect(popover(root)).toBeNull();
    click(button(root, 'Settings'));
    fire(find(root, '.setting-label'), new PointerEvent('pointerdown', { bubbles: true }));
    expect(popover(root)).not.toBeNull();
    fire(document.body, new PointerEvent('pointerdown', { bubbles: true }));
    expect(popover(root)).toBeNull();
    expect(stopSignalPreview).not.toHaveBeenCalled();
  });

  it('passes the switch and the figure on as single fields', () => {
    const { root, changes } = openPanel();
    click(find(root, 'input[role="switch"]'));
    click(button(root, 'Female'));
    expect(changes).toEqual([{ autoWork: true }, { figure: 'f' }]);
  });

  it('gives the work field the focus on opening only with a fine pointer', () => {
    const coarse = openPanel();
    expect(document.activeElement).not.toBe(coarse.work);
    unmountAll();
    const fine = openPanel({}, { hasFinePointer: true });
    expect(document.activeElement).toBe(fine.work);
  });

  it('offers the test notification only when given the action', () => {
    expect(openPanel().root.textContent).not.toContain('Test notification');
  });

  it.each([
    ['desktop', 'macos', ['Nothing appeared? Allow notifications for Zentrel', 'The notification comes in 10 seconds', 'set Alert style to Persistent']],
    ['desktop', 'linux', ['Nothing appeared? Allow notifications for Zentrel', 'The notification comes in 10 seconds']],
    ['browser', 'linux', ['Nothing appeared? Allow notifications for the browser']],
  ] as const)('on the %s host under %s the test shows its notes', (hostKind, osName, notes) => {
    const onTestNotify = vi.fn();
    const link = h('a', { href: '#settings' }, 'Open settings');
    const { root } = openPanel({}, { onTestNotify, hostKind, osName, settingsLink: link });
    expect(root.textContent).not.toContain('The notification comes in');
    click(button(root, 'Test notification'));
    expect(onTestNotify).toHaveBeenCalledTimes(1);
    const shown = [...root.querySelectorAll('.setting-test .setting-note')].map((note) => note.textContent ?? '');
    expect(shown).toHaveLength(notes.length);
    for (const note of notes) expect(shown.some((text) => text.includes(note))).toBe(true);
    expect(root.querySelector('.setting-note a')?.textContent).toBe('Open settings');
  });
});
