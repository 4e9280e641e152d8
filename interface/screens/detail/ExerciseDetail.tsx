// One exercise in full: its figure, name, short text and tags, the muscles it
// works, and, for a whole exercise, how to do it. Shown in the information
// dialog and in the catalog browser's card.
import { MuscleFigure } from '../../catalog/figure/MuscleFigure';
import type { MuscleSpec } from '../../catalog/model';
import { translate } from '../../store/i18n';
import type { ExerciseDetailProps } from '../catalog/exerciseDetailProps';

interface MuscleList {
  headingKey: string;
  names: string[];
}

/** The spec's lists with their headings, empty ones left out. */
export function muscleLists(spec: MuscleSpec): MuscleList[] {
  const lists: MuscleList[] = [
    {
      headingKey: spec.type === 'stretch' ? 'catalog.stretches' : 'catalog.worksMain',
      names: (spec.main ?? []).map((key) => translate(`muscleNames.${key}`)),
    },
    { headingKey: 'catalog.worksExtra', names: (spec.extra ?? []).map((key) => translate(`muscleNames.${key}`)) },
    { headingKey: 'catalog.joints', names: (spec.joints ?? []).map((key) => translate(`jointNames.${key}`)) },
  ];
  return lists.filter((list) => list.names.length > 0);
}

function Paragraph({ headingKey, text }: { headingKey: string; text: string }) {
  if (!text) return null;
  return (
    <section>
      <h3>{translate(headingKey)}</h3>
      <p>{text}</p>
    </section>
  );
}

function Lines({ headingKey, lines, numbered }: { headingKey: string; lines: readonly string[]; numbered: boolean }) {
  if (lines.length === 0) return null;
  const items = lines.map((line, i) => <li key={i}>{line}</li>);
  return (
    <section>
      <h3>{translate(headingKey)}</h3>
      {numbered ? <ol>{items}</ol> : <ul>{items}</ul>}
    </section>
  );
}

export function ExerciseDetail(props: ExerciseDetailProps) {
  const { figure, titleId, text } = props;
  const spec = props.exercise ? props.exercise.muscles : props.muscles;
  const full = props.exercise ? { exercise: props.exercise, text: props.text, own: props.own } : null;
  return (
    <div class="catalog-detail">
      <div class="catalog-hero">
        <div class="catalog-hero-icon">
          <MuscleFigure spec={spec} figure={figure} crop />
        </div>
        <h2 id={titleId}>{text.name}</h2>
        <p class="catalog-short">{text.short || translate('exerciseNoDescription')}</p>
        {full && (full.own || full.exercise.kinds.length > 0 || full.exercise.equipment.length > 0) && (
          <ul class="catalog-tags">
            {full.own && <li class="catalog-tag own-tag">{translate('catalog.ownTag')}</li>}
            {full.exercise.kinds.map((kind) => (
              <li key={`kind-${kind}`} class="catalog-tag">
                {translate(`catalog.kinds.${kind}`)}
              </li>
            ))}
            {full.exercise.equipment.map((item) => (
              <li key={`equipment-${item}`} class="catalog-tag">
                {translate(`catalog.equipments.${item}`)}
              </li>
            ))}
          </ul>
        )}
      </div>
      {muscleLists(spec).length > 0 && (
        <dl class="catalog-works">
          {muscleLists(spec).map((list) => (
            <div key={list.headingKey}>
              <dt>{translate(list.headingKey)}</dt>
              <dd>
                <ul>
                  {list.names.map((name, i) => (
                    <li key={i}>{name}</li>
                  ))}
                </ul>
              </dd>
            </div>
          ))}
        </dl>
      )}
      {full && (
        <>
          <Paragraph headingKey="catalog.setup" text={full.text.setup} />
          <Lines headingKey="catalog.steps" lines={full.text.steps} numbered />
          <Paragraph headingKey="catalog.breathing" text={full.text.breathing} />
          <Lines headingKey="catalog.mistakes" lines={full.text.mistakes} numbered={false} />
        </>
      )}
    </div>
  );
}
