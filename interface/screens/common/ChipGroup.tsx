import { useId } from 'preact/hooks';
import { BODY_AREAS, EQUIPMENT_KEYS, EXERCISE_KINDS } from '../../catalog/model';
import { translate } from '../../store/i18n';
import type { FilterGroup } from './browserList';

interface ChipGroupSpec {
  group: FilterGroup;
  labelKey: string;
  keys: readonly string[];
  /** Prefix of each chip's label key. */
  chipKey: string;
}

/** The three groups of the browser's filters and the editor's chips, in their order. */
export const CHIP_GROUPS: readonly ChipGroupSpec[] = [
  { group: 'areas', labelKey: 'catalog.area', keys: BODY_AREAS, chipKey: 'catalog.areas' },
  { group: 'kinds', labelKey: 'catalog.kind', keys: EXERCISE_KINDS, chipKey: 'catalog.kinds' },
  { group: 'equipment', labelKey: 'catalog.equipment', keys: EQUIPMENT_KEYS, chipKey: 'catalog.equipments' },
];

export interface ChipGroupProps {
  spec: ChipGroupSpec;
  selected: readonly string[];
  onToggle: (group: FilterGroup, key: string) => void;
}

/** A labelled group of chips; each chip switches its key on or off and shows whether it is on. */
export function ChipGroup({ spec, selected, onToggle }: ChipGroupProps) {
  const labelId = useId();
  return (
    <div class="catalog-filter" role="group" aria-labelledby={labelId}>
      <span class="catalog-filter-label" id={labelId}>
        {translate(spec.labelKey)}
      </span>
      <div class="catalog-chips">
        {spec.keys.map((key) => {
          const on = selected.includes(key);
          return (
            <button
              key={key}
              type="button"
              class={on ? 'picker-chip active' : 'picker-chip'}
              aria-pressed={on}
              onClick={() => onToggle(spec.group, key)}
            >
              {translate(`${spec.chipKey}.${key}`)}
            </button>
          );
        })}
      </div>
    </div>
  );
}
