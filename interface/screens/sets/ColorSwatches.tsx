import { useId } from 'preact/hooks';
import { translate } from '../../store/i18n';
import { SET_COLORS, type SetColor } from '../../store/records';
import { setColorClass } from '../../store/setColors';

export interface ColorSwatchesProps {
  value: SetColor;
  onChoose: (color: SetColor) => void;
}

/** The twelve set colours as one choice, each named for assistive technology. */
export function ColorSwatches({ value, onChoose }: ColorSwatchesProps) {
  const labelId = useId();
  return (
    <div class="field">
      <span class="field-label" id={labelId}>
        {translate('customSets.color')}
      </span>
      <div class="set-colors" role="group" aria-labelledby={labelId}>
        {SET_COLORS.map((color) => (
          <button
            key={color}
            type="button"
            class={`color-swatch ${setColorClass(color)}${color === value ? ' active' : ''}`}
            aria-label={translate(`setColors.${color}`)}
            aria-pressed={color === value}
            onClick={() => onChoose(color)}
          />
        ))}
      </div>
    </div>
  );
}
