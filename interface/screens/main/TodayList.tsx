// Today's list in the sidebar: one row per exercise of the active group with
// its marks, in blocks of one break each when a break has more than one.
import { memo } from 'preact/compat';
import { MuscleFigure } from '../../catalog/figure/MuscleFigure';
import type { Block, DayTally, RotationItem } from '../../engine';
import { translate } from '../../store/i18n';
import type { Figure } from '../../store/records';
import { rowMarks, type RowStatus } from './todayRows';

export interface TodayListProps {
  items: readonly RotationItem[];
  blocks: readonly Block[];
  position: number;
  currentBlock: number;
  perBreak: number;
  tally: DayTally;
  figure: Figure;
  /** Only its changes matter: the marks' hidden texts and the badge are translated. */
  language: string;
  onSelect: (id: string) => void;
}

interface RowProps {
  item: RotationItem;
  current: boolean;
  badge: boolean;
  status: RowStatus;
  /** Times done today. */
  done: number;
  figure: Figure;
  language: string;
  onSelect: (id: string) => void;
}

const ExerciseRow = memo(function ExerciseRow({ item, current, badge, status, done, figure, onSelect }: RowProps) {
  const classes = ['exercise', status];
  if (current) classes.push('current');
  return (
    <li class={classes.join(' ')}>
      <button type="button" class="exercise-row" aria-haspopup="dialog" onClick={() => onSelect(item.id)}>
        <span class="exercise-icon">
          <MuscleFigure spec={item.muscles} figure={figure} crop />
        </span>
        <span class="exercise-text">
          <span class="exercise-name">{item.name}</span>
          {badge && <span class="badge">{translate('upNext')}</span>}
        </span>
        {done > 1 && <span class="exercise-times">×{done}</span>}
        {status !== 'todo' && (
          <span class={`exercise-mark ${status}`} aria-hidden="true">
            {status === 'done' ? '✓' : '–'}
          </span>
        )}
        <span class="visually-hidden">{status === 'todo' ? '' : translate(`marks.${status}`)}</span>
      </button>
    </li>
  );
});

function TodayListView({ items, blocks, position, currentBlock, perBreak, tally, figure, language, onSelect }: TodayListProps) {
  const row = (item: RotationItem, at: number) => (
    <ExerciseRow
      key={item.id}
      item={item}
      current={at === position}
      badge={at === position && perBreak === 1}
      {...rowMarks(tally, item.id)}
      figure={figure}
      language={language}
      onSelect={onSelect}
    />
  );
  if (perBreak <= 1) return <ol class="exercise-list">{items.map(row)}</ol>;
  return (
    <ol class="exercise-list in-blocks">
      {blocks.map((block, b) => (
        <li key={block.first} class={b === currentBlock ? 'exercise-block active' : 'exercise-block'}>
          <ol>{block.items.map((item, i) => row(item, block.first + i))}</ol>
        </li>
      ))}
    </ol>
  );
}

export const TodayList = memo(TodayListView);
