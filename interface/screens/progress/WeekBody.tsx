// This week's muscles on the person's figure, front and back, shaded by how
// much each was worked, with a legend of the shades.
import { SHADE_OPACITIES, ShadedMuscleFigure } from '../../catalog/figure/MuscleFigure';
import type { MuscleWeights } from '../../progress/muscleWeights';
import { muscleShades } from '../../progress/muscleShades';
import { resolvedLanguage, translate } from '../../store/i18n';
import type { Figure } from '../../store/records';

export interface WeekBodyProps {
  week: MuscleWeights;
  figure: Figure;
}

export function WeekBody({ week, figure }: WeekBodyProps) {
  const shades = muscleShades(week.weights, SHADE_OPACITIES.length);
  // The figure is a picture only; this line says the same in words.
  const worked = [...week.weights]
    .sort(([a, wa], [b, wb]) => wb - wa || a.localeCompare(b))
    // Names stand in a sentence here, not as headings.
    .map(([key]) => translate(`muscleNames.${key}`).toLocaleLowerCase(resolvedLanguage()));
  return (
    <>
      <p class="week-total">
        {translate('progress.weekTotal', { count: week.total })}
        {week.unknown > 0 && ` ${translate('progress.weekUnknown', { count: week.unknown })}`}
      </p>
      <div class="week-figures">
        {(['front', 'back'] as const).map((view) => (
          <figure key={view} class="week-figure">
            <ShadedMuscleFigure shades={shades} view={view} figure={figure} />
            <figcaption>{translate(`progress.${view}`)}</figcaption>
          </figure>
        ))}
      </div>
      {/* How to read the shades; the line below names the muscles. */}
      <div class="week-legend" aria-hidden="true">
        <span class="legend-swatch plain" />
        <span>{translate('progress.legendNone')}</span>
        <span class="legend-scale">
          <span>{translate('progress.legendLess')}</span>
          {SHADE_OPACITIES.map((opacity) => (
            <span key={opacity} class="legend-swatch" style={{ opacity }} />
          ))}
          <span>{translate('progress.legendMore')}</span>
        </span>
      </div>
      {worked.length > 0 && <p class="week-total">{translate('progress.worked', { names: worked.join(', ') })}</p>}
    </>
  );
}
