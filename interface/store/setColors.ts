import { isJsonObject } from './recordShapes';
import { isSetColor, type ExerciseSet, type SetColor } from './records';

export const DEFAULT_SET_COLOR: SetColor = 'orange';

/**
 * The colour a set is shown in: its `color`, else the `color` of the `badge`
 * that older versions stored, whichever is a known colour first; otherwise the
 * default. Pass an empty record for a set not yet saved.
 */
export function setColorOf(set: Partial<Pick<ExerciseSet, 'color' | 'badge'>>): SetColor {
  const badgeColor = isJsonObject(set.badge) ? set.badge.color : undefined;
  return [set.color, badgeColor].find(isSetColor) ?? DEFAULT_SET_COLOR;
}

/** The style class whose `--set-color` paints the set dot and swatch. */
export function setColorClass(color: SetColor): `set-${SetColor}` {
  return `set-${color}`;
}
