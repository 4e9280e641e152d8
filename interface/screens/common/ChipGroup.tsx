import { useId } from 'preact/hooks';

export interface Chip {
  key: string;
  caption: string;
}

export interface ChipGroupProps {
  label: string;
  chips: readonly Chip[];
  selected: readonly string[];
  onToggle: (key: string) => void;
}

/** A labelled group of chips; each chip switches its key on or off and shows whether it is on. */
export function ChipGroup({ label, chips, selected, onToggle }: ChipGroupProps) {
  const labelId = useId();
  return (
    <div class="catalog-filter" role="group" aria-labelledby={labelId}>
      <span class="catalog-filter-label" id={labelId}>
        {label}
      </span>
      <div class="catalog-chips">
        {chips.map(({ key, caption }) => {
          const on = selected.includes(key);
          return (
            <button
              key={key}
              type="button"
              class={on ? 'picker-chip active' : 'picker-chip'}
              aria-pressed={on}
              onClick={() => onToggle(key)}
            >
              {caption}
            </button>
          );
        })}
      </div>
    </div>
  );
}
