import { h } from 'preact';
import { useState } from 'preact/hooks';
import { act } from 'preact/test-utils';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import type { AutostartControl } from '../../../screens/settings/BackgroundSwitches';
import { settingsPanelHandlers } from '../../../screens/settings/settingsHandlers';
import { TimerSettingsPanel } from '../../../screens/settings/TimerSettingsPanel';
import { defaultSettings, type Settings } from '../../../store/records';
import { button, click, mount, startEnglish, unmountAll } from '../editorHarness';

beforeAll(() => startEnglish());
afterEach(unmountAll);

const LABELS = ['Start at login', 'Keep running in the background', 'Away time counts as a break'];

/** A start-at-login file the test controls, failing writes with a reason when told to. */
function autostartFile(present: boolean) {
  const file = { present, failWith: null as string | null };
  const control: AutostartControl = {
    read: vi.fn(() => Promise.resolve(file.present)),
    set: vi.fn((enabled: boolean) => {
      if (file.failWith) return Promise.reject(file.failWith);
      file.present = enabled;
      return Promise.resolve(enabled);
    }),
  };
  return { file, control };
}

function openPanel(initial: Partial<Settings>, autostart: AutostartControl | null) {
  const changes: Array<Partial<Settings>> = [];
  function Host() {
    const [settings, setSettings] = useState<Settings>({ ...defaultSettings, ...initial });
    const update = (patch: Partial<Settings>) => {
      changes.push(patch);
      setSettings((current) => ({ ...current, ...patch }));
    };
    return h(TimerSettingsPanel, {
      settings,
      ...settingsPanelHandlers(update),
      playSignalPreview: () => {},
      stopSignalPreview: () => {},
      hasFinePointer: false,
      hostKind: autostart ? 'desktop' : 'browser',
      osName: 'linux',
      background: autostart ? { settings, autostart, onChange: update } : undefined,
    });
  }
  const root = mount(h(Host, {}));
  click(button(root, 'Settings'));
  return { root, changes };
}

const switchNamed = (root: HTMLElement, label: string) => {
  const row = [...root.querySelectorAll('label.setting-toggle')].find((candidate) => candidate.textContent === label);
  if (!row) throw new Error(`no switch ${label}`);
  return row.querySelector<HTMLInputElement>('input[role="switch"]')!;
};

const settle = () => act(async () => {});

describe('background switches', () => {
  it('are not offered without the desktop host', () => {
    const { root } = openPanel({}, null);
    const labels = [...root.querySelectorAll('.setting-toggle')].map((row) => row.textContent);
    for (const label of LABELS) expect(labels).not.toContain(label);
  });

  it('show the start-at-login file as read on opening, over a stored setting that says otherwise', async () => {
    const { control } = autostartFile(false);
    const { root, changes } = openPanel({ startAtLogin: true }, control);
    await settle();
    expect(control.read).toHaveBeenCalledTimes(1);
    expect(switchNamed(root, 'Start at login').checked).toBe(false);
    expect(changes).toEqual([{ startAtLogin: false }]);
  });

  it('write the start-at-login file and keep the switch on once the host has', async () => {
    const { file, control } = autostartFile(false);
    const { root, changes } = openPanel({}, control);
    await settle();
    click(switchNamed(root, 'Start at login'));
    expect(switchNamed(root, 'Start at login').disabled).toBe(true);
    await settle();
    expect(file.present).toBe(true);
    expect(switchNamed(root, 'Start at login')).toMatchObject({ checked: true, disabled: false });
    expect(changes.at(-1)).toEqual({ startAtLogin: true });
    expect(root.querySelector('[role="alert"]')).toBeNull();
  });

  it('spring back with the host’s reason when the file cannot be written', async () => {
    const { file, control } = autostartFile(false);
    file.failWith = 'Could not write /home/u/.config/autostart/com.zentrel.app.desktop: Permission denied';
    const { root, changes } = openPanel({}, control);
    await settle();
    click(switchNamed(root, 'Start at login'));
    await settle();
    expect(switchNamed(root, 'Start at login').checked).toBe(false);
    expect(root.querySelector('[role="alert"]')?.textContent).toBe(
      'Could not change it: Could not write /home/u/.config/autostart/com.zentrel.app.desktop: Permission denied',
    );
    expect(changes).toEqual([{ startAtLogin: false }]);

    file.failWith = null;
    click(switchNamed(root, 'Start at login'));
    await settle();
    expect(root.querySelector('[role="alert"]')).toBeNull();
    expect(switchNamed(root, 'Start at login').checked).toBe(true);
  });

  it.each<[string, keyof Settings]>([
    ['Keep running in the background', 'keepRunningInBackground'],
    ['Away time counts as a break', 'awayCountsAsBreak'],
  ])('turn %s off and on as the setting %s', async (label, field) => {
    const { control } = autostartFile(false);
    const { root, changes } = openPanel({}, control);
    await settle();
    expect(switchNamed(root, label).checked).toBe(true);
    click(switchNamed(root, label));
    click(switchNamed(root, label));
    expect(changes.slice(1)).toEqual([{ [field]: false }, { [field]: true }]);
  });
});
