import { useId } from 'preact/hooks';

export interface SegmentedOption<T> {
  value: T;
  caption: string;
  /** Accessible name when the caption alone would not say it. */
  label?: string;
}

export interface SegmentedChoiceProps<T> {
  label: string;
  options: readonly SegmentedOption<T>[];
  value: T;
  /** Called for every press, also of the option already chosen. */
  onChoose: (value: T) => void;
  /** Extra classes of the button group (`segmented-fill`, `set-per-break`). */
  variant?: string;
  /** Class of the label element. */
  labelClass?: string;
}

/** A single choice shown as a row of buttons; the chosen one is pressed and `active`. */
export function SegmentedChoice<T extends string | number>({
  label,
  options,
  value,
  onChoose,
  variant,
  labelClass = 'setting-label',
}: SegmentedChoiceProps<T>) {
  const labelId = useId();
  return (
    <>
      <span class={labelClass} id={labelId}>
        {label}
      </span>
      <div class={variant ? `segmented ${variant}` : 'segmented'} role="group" aria-labelledby={labelId}>
        {options.map((option) => (
          <button
            key={option.value}
            type="button"
            class={option.value === value ? 'active' : undefined}
            aria-pressed={option.value === value}
            aria-label={option.label}
            onClick={() => onChoose(option.value)}
          >
            {option.caption}
          </button>
        ))}
      </div>
    </>
  );
}
