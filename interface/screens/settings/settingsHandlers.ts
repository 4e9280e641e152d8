import type { Figure, Settings } from '../../store/records';
import type { TimerSettingsPanelProps } from './TimerSettingsPanel';

type PanelHandlers = Pick<TimerSettingsPanelProps, 'onChange' | 'onAutoWork' | 'onSignalRepeat' | 'onFigure' | 'onHeadsUp' | 'onWaitWhileQuiet'>;

/** The panel's callbacks over one settings update: each replaces exactly one field. */
export function settingsPanelHandlers(update: (patch: Partial<Settings>) => void): PanelHandlers {
  return {
    onChange: (field, value) => update(field === 'workMinutes' ? { workMinutes: value } : { exerciseMinutes: value }),
    onAutoWork: (autoWork: boolean) => update({ autoWork }),
    onSignalRepeat: (signalRepeat: number) => update({ signalRepeat }),
    onFigure: (figure: Figure) => update({ figure }),
    onHeadsUp: (headsUpSeconds: number) => update({ headsUpSeconds }),
    onWaitWhileQuiet: (waitWhileQuiet: boolean) => update({ waitWhileQuiet }),
  };
}
