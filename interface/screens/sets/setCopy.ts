// Copying a group into a new set of one's own: the editor opens with the copy
// and nothing is stored until it saves.
import { copyPreset, presetGroup } from '../../catalog/presets';
import { translate as interfaceTranslate } from '../../store/i18n';
import { makeId } from '../../store/ids';
import { isoTime } from '../../store/isoTime';
import { isSetColor, perBreakOf, type ExerciseSet } from '../../store/records';
import { DEFAULT_SET_COLOR, setColorOf } from '../../store/setColors';

export interface CopyDeps {
  translate?: (key: string, values?: { name: string }) => string;
  now?: string;
  newEntryId?: () => string;
}

/**
 * The initial set of a copy of the own set or preset group with that id (own sets
 * first), or null when neither has it. The copy has no id yet; every entry gets a
 * new one, so the copy's activity never mixes with the source's.
 */
export function copyOfGroup(
  id: string,
  customSets: readonly ExerciseSet[],
  { translate = interfaceTranslate, now = isoTime(), newEntryId = () => makeId('ex') }: CopyDeps = {},
): ExerciseSet | null {
  const own = customSets.find((set) => set.id === id);
  if (own) {
    return {
      id: '',
      name: translate('customSets.copyName', { name: own.name }),
      description: own.description,
      color: setColorOf(own),
      perBreak: perBreakOf(own),
      exercises: own.exercises.map((entry) => ({ ...entry, id: newEntryId() })),
      createdAt: now,
      updatedAt: now,
    };
  }
  const group = presetGroup(id);
  if (!group) return null;
  const copy = copyPreset(group, { translate, newEntryId });
  return {
    id: '',
    name: copy.name,
    description: copy.description,
    color: isSetColor(copy.color) ? copy.color : DEFAULT_SET_COLOR,
    perBreak: copy.perBreak,
    exercises: copy.exercises,
    createdAt: now,
    updatedAt: now,
  };
}
