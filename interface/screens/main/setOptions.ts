// The set chooser's options: the preset groups, then the user's own sets, each
// with its colour, label and hint. Built anew when the sets or the language change.
import { PRESET_GROUPS } from '../../catalog/presets';
import { translate as interfaceTranslate, type TranslationValues } from '../../store/i18n';
import { isSetColor, perBreakOf, type ExerciseSet, type SetColor } from '../../store/records';
import { DEFAULT_SET_COLOR, setColorOf } from '../../store/setColors';

export interface SetOption {
  /** A preset id or a set id. */
  id: string;
  color: SetColor;
  label: string;
  hint?: string;
}

type Translate = (key: string, values?: TranslationValues) => string;

/** "n exercises · k per break" for a group of n exercises with k per break; none for one per break. */
export function perBreakHint(perBreak: number, count: number, translate: Translate = interfaceTranslate): string | undefined {
  if (perBreak <= 1) return undefined;
  return `${translate('customSets.count', { count })} · ${translate('customSets.perBreakHint', { count: perBreak })}`;
}

export function presetOptions(translate: Translate = interfaceTranslate): SetOption[] {
  return PRESET_GROUPS.map((group) => {
    const hint = perBreakHint(group.perBreak, group.members.length, translate);
    return {
      id: group.id,
      color: isSetColor(group.color) ? group.color : DEFAULT_SET_COLOR,
      label: translate(`groups.${group.id}`),
      ...(hint ? { hint } : {}),
    };
  });
}

/** An own set always has a hint: the per-break hint, or just its number of exercises. */
export function ownSetOptions(sets: readonly ExerciseSet[], translate: Translate = interfaceTranslate): SetOption[] {
  return sets.map((set) => {
    const count = set.exercises.length;
    return {
      id: set.id,
      color: setColorOf(set),
      label: set.name,
      hint: perBreakHint(perBreakOf(set), count, translate) ?? translate('customSets.count', { count }),
    };
  });
}
