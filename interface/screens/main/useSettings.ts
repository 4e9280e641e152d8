// The settings as the main screen holds them: written through when first shown
// and after every change, with the theme applied whenever it changes.
import { useCallback, useEffect, useLayoutEffect, useState } from 'preact/hooks';
import { localStore } from '../../store/localStore';
import type { Settings } from '../../store/records';
import { applyTheme } from '../../store/theme';

export interface SettingsStore {
  loadSettings: () => Settings;
  saveSettings: (settings: Settings) => void;
}

export interface SettingsHandle {
  settings: Settings;
  /** Replaces the given fields; the rest stay. */
  update: (patch: Partial<Settings>) => void;
}

export function useSettings(store: SettingsStore = localStore): SettingsHandle {
  const [settings, setSettings] = useState(store.loadSettings);
  const update = useCallback((patch: Partial<Settings>) => setSettings((current) => ({ ...current, ...patch })), []);
  useEffect(() => store.saveSettings(settings), [store, settings]);
  // Before the frame is painted, so the switch and the colours change together.
  useLayoutEffect(() => applyTheme(settings.theme), [settings.theme]);
  return { settings, update };
}
