// One on/off setting of the settings panels: its label, and a checkbox drawn as a switch.
export interface SettingSwitchProps {
  label: string;
  checked: boolean;
  disabled?: boolean;
  onToggle: (on: boolean) => void;
}

export function SettingSwitch({ label, checked, disabled, onToggle }: SettingSwitchProps) {
  return (
    <label class="setting setting-toggle">
      <span class="setting-label">{label}</span>
      <input
        type="checkbox"
        role="switch"
        class="switch"
        checked={checked}
        disabled={disabled}
        onChange={(event) => onToggle(event.currentTarget.checked)}
      />
    </label>
  );
}
