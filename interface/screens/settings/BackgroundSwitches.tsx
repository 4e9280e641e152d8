// The desktop host's background switches in the timer settings: start at login,
// keep running when the window is closed, and away time as a break. Start at
// login shows whether the host's autostart file exists, read each time the
// settings open, since the person may remove the file by hand.
import { useEffect, useRef, useState } from 'preact/hooks';
import { translate } from '../../store/i18n';
import type { Settings } from '../../store/records';
import { SettingSwitch } from './SettingSwitch';

export type BackgroundSettings = Pick<Settings, 'startAtLogin' | 'keepRunningInBackground' | 'awayCountsAsBreak'>;

/** The host's start-at-login file; both reject with the host's reason. */
export interface AutostartControl {
  read(): Promise<boolean>;
  set(enabled: boolean): Promise<boolean>;
}

export interface BackgroundSwitchesProps {
  settings: BackgroundSettings;
  autostart: AutostartControl;
  onChange: (patch: Partial<BackgroundSettings>) => void;
}

const reasonOf = (error: unknown): string => (error instanceof Error ? error.message : String(error));

export function BackgroundSwitches({ settings, autostart, onChange }: BackgroundSwitchesProps) {
  // The position asked for while the host writes or removes the file.
  const [pending, setPending] = useState<boolean | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  const shown = useRef(true);
  const change = useRef(onChange);
  change.current = onChange;

  useEffect(() => {
    shown.current = true;
    // An unreadable answer leaves the last known position.
    autostart.read().then((enabled) => change.current({ startAtLogin: enabled }), () => {});
    return () => {
      shown.current = false;
    };
  }, [autostart]);

  const toggleAutostart = (enabled: boolean) => {
    setPending(enabled);
    setFailure(null);
    autostart.set(enabled).then(
      (now) => {
        // The file changed even when the settings closed meanwhile.
        change.current({ startAtLogin: now });
        if (shown.current) setPending(null);
      },
      (error: unknown) => {
        if (!shown.current) return;
        setPending(null);
        setFailure(translate('settings.startAtLoginFailed', { reason: reasonOf(error) }));
      },
    );
  };

  return (
    <>
      <SettingSwitch
        label={translate('settings.startAtLogin')}
        checked={pending ?? settings.startAtLogin}
        disabled={pending !== null}
        onToggle={toggleAutostart}
      />
      {failure && (
        <p class="setting-note setting-failure" role="alert">
          {failure}
        </p>
      )}
      <SettingSwitch
        label={translate('settings.keepRunning')}
        checked={settings.keepRunningInBackground}
        onToggle={(keepRunningInBackground) => onChange({ keepRunningInBackground })}
      />
      <p class="setting-note">{translate('settings.keepRunningNote')}</p>
      <SettingSwitch
        label={translate('settings.awayCountsAsBreak')}
        checked={settings.awayCountsAsBreak}
        onToggle={(awayCountsAsBreak) => onChange({ awayCountsAsBreak })}
      />
      <p class="setting-note">{translate('settings.awayCountsAsBreakNote')}</p>
    </>
  );
}
