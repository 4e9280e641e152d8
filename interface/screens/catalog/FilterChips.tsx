import { BODY_AREAS, EQUIPMENT_KEYS, EXERCISE_KINDS } from '../../catalog/model';
import { translate } from '../../store/i18n';
import { ChipGroup } from '../common/ChipGroup';
import type { FilterGroup } from './browserList';

interface ChipGroupSpec {
  group: FilterGroup;
  labelKey: string;
  keys: readonly string[];
  /** Prefix of each chip's label key. */
  chipKey: string;
}

/** The three groups of the browser's filters and the editor's chips, in their order. */
const CHIP_GROUPS: readonly ChipGroupSpec[] = [
  { group: 'areas', labelKey: 'catalog.area', keys: BODY_AREAS, chipKey: 'catalog.areas' },
  { group: 'kinds', labelKey: 'catalog.kind', keys: EXERCISE_KINDS, chipKey: 'catalog.kinds' },
  { group: 'equipment', labelKey: 'catalog.equipment', keys: EQUIPMENT_KEYS, chipKey: 'catalog.equipments' },
];

export interface FilterChipsProps {
  selected: Readonly<Record<FilterGroup, readonly string[]>>;
  onToggle: (group: FilterGroup, key: string) => void;
}

/** Body area, kind and equipment chips, as the browser filters by them and the editor sets them. */
export function FilterChips({ selected, onToggle }: FilterChipsProps) {
  return (
    <>
      {CHIP_GROUPS.map(({ group, labelKey, keys, chipKey }) => (
        <ChipGroup
          key={group}
          label={translate(labelKey)}
          chips={keys.map((key) => ({ key, caption: translate(`${chipKey}.${key}`) }))}
          selected={selected[group]}
          onToggle={(key) => onToggle(group, key)}
        />
      ))}
    </>
  );
}
