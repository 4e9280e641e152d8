// Under the ring: the hint while waiting to start, or the exercise the break is
// about: one card, or with several per break the block card of the current break.
import { memo } from 'preact/compat';
import { MuscleFigure } from '../../catalog/figure/MuscleFigure';
import type { Block, RotationItem } from '../../engine';
import { translate } from '../../store/i18n';
import type { Figure, TimerPhase } from '../../store/records';

export interface StageCardProps {
  phase: TimerPhase;
  current: RotationItem;
  position: number;
  perBreak: number;
  block: Block;
  figure: Figure;
  language: string;
  onSelect: (id: string) => void;
}

/** "Up next" while work or a snooze runs, "Now" once the break is due. */
function eyebrowKey(phase: TimerPhase): 'upNext' | 'now' {
  return phase === 'working' || phase === 'snoozed' ? 'upNext' : 'now';
}

function ExerciseCard({ phase, current, figure, onSelect }: StageCardProps) {
  return (
    <button type="button" class="exercise-card" aria-haspopup="dialog" onClick={() => onSelect(current.id)}>
      <span class="exercise-card-icon">
        <MuscleFigure spec={current.muscles} figure={figure} />
      </span>
      <span class="eyebrow">{translate(eyebrowKey(phase))}</span>
      <span class="exercise-card-name">{current.name}</span>
      {current.description && <span class="exercise-card-desc">{current.description}</span>}
    </button>
  );
}

function BlockCard({ phase, position, perBreak, block, figure, onSelect }: StageCardProps) {
  return (
    <div class="exercise-card block-card">
      <p class="eyebrow">
        {translate(eyebrowKey(phase))} · {translate('customSets.perBreakHint', { count: perBreak })}
      </p>
      <ol class="block-card-list">
        {block.items.map((item, i) => {
          const active = block.first + i === position;
          return (
            <li key={item.id} class={active ? 'active' : undefined}>
              <button
                type="button"
                class={active ? 'block-card-row active' : 'block-card-row'}
                aria-haspopup="dialog"
                aria-current={active ? 'step' : undefined}
                onClick={() => onSelect(item.id)}
              >
                <span class="exercise-card-icon">
                  <MuscleFigure spec={item.muscles} figure={figure} crop={!active} />
                </span>
                <span class="exercise-card-name">{item.name}</span>
                {active && item.description && <span class="exercise-card-desc">{item.description}</span>}
              </button>
            </li>
          );
        })}
      </ol>
    </div>
  );
}

function StageCardView(props: StageCardProps) {
  const { phase, perBreak } = props;
  if (phase === 'idle' || phase === 'back') {
    return <p class="hint">{translate(phase === 'idle' ? 'hint.idle' : 'hint.back')}</p>;
  }
  return perBreak > 1 ? <BlockCard {...props} /> : <ExerciseCard {...props} />;
}

export const StageCard = memo(StageCardView);
