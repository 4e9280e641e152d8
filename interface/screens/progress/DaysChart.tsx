// Exercises per day as bars. Each bar is a labelled image that takes the focus
// in turn (arrow keys move along), so a screen reader hears every value; the
// line above the bars shows the hovered or focused day.
import type { JSX } from 'preact';
import { useState } from 'preact/hooks';
import type { DayCount } from '../../progress/progressModel';
import { translate } from '../../store/i18n';

const WIDTH = 600;
const HEIGHT = 190;
const TOP = 22;
const BASE = 158;
const BAR_SHARE = 0.62;
/** Zero days keep a sliver, so the row of days stays readable. */
const EMPTY_BAR = 3;
/** In the month view every seventh day, counted back from today, carries its date. */
const LABEL_EVERY = 7;

export interface DaysChartProps {
  days: readonly DayCount[];
  language: string;
}

function dayName(day: DayCount, isToday: boolean, language: string): string {
  const date = new Intl.DateTimeFormat(language, { weekday: 'long', day: 'numeric', month: 'long' }).format(day.date);
  return isToday ? `${translate('progress.today')}, ${date}` : date;
}

function axisLabel(day: DayCount, week: boolean, language: string): string {
  return new Intl.DateTimeFormat(language, week ? { weekday: 'short' } : { day: 'numeric', month: 'short' }).format(day.date);
}

export function DaysChart({ days, language }: DaysChartProps) {
  const last = days.length - 1;
  const [active, setActive] = useState(last);
  const [focusIndex, setFocusIndex] = useState(last);
  const shown = Math.min(active, last);
  const week = days.length <= 7;
  const max = Math.max(1, ...days.map((day) => day.count));
  const slot = WIDTH / days.length;
  const barWidth = slot * BAR_SHARE;
  const label = (i: number) => translate('progress.dayValue', { date: dayName(days[i], i === last, language), count: days[i].count });

  const move = (event: JSX.TargetedKeyboardEvent<SVGGElement>, i: number) => {
    const to = { ArrowLeft: i - 1, ArrowRight: i + 1, Home: 0, End: last }[event.key];
    if (to === undefined || to < 0 || to > last) return;
    event.preventDefault();
    setFocusIndex(to);
    (event.currentTarget.parentNode?.children[to] as SVGGElement | undefined)?.focus();
  };

  return (
    <div class="days-chart">
      <p class="days-readout" aria-hidden="true">
        {label(shown)}
      </p>
      <svg viewBox={`0 0 ${WIDTH} ${HEIGHT}`} role="group" aria-label={translate('progress.perDay')} onPointerLeave={() => setActive(last)}>
        <line class="days-base" x1={0} x2={WIDTH} y1={BASE + 0.5} y2={BASE + 0.5} />
        <g>
          {days.map((day, i) => {
            const height = day.count === 0 ? EMPTY_BAR : Math.max(EMPTY_BAR, ((BASE - TOP) * day.count) / max);
            const x = i * slot + (slot - barWidth) / 2;
            const classes = ['day-bar', i === last && 'today', day.count === 0 && 'empty', i === shown && 'shown'];
            return (
              <g
                key={day.day}
                class={classes.filter(Boolean).join(' ')}
                role="img"
                aria-label={label(i)}
                data-day={day.day}
                data-count={day.count}
                tabIndex={i === focusIndex ? 0 : -1}
                onPointerEnter={() => setActive(i)}
                onFocus={() => {
                  setActive(i);
                  setFocusIndex(i);
                }}
                onKeyDown={(event) => move(event, i)}
              >
                {/* The whole column answers the pointer, not only the bar. */}
                <rect class="day-hit" x={i * slot} y={0} width={slot} height={BASE} />
                <rect x={x} y={BASE - height} width={barWidth} height={height} rx={Math.min(6, barWidth / 3)} />
                {week && day.count > 0 && (
                  <text x={x + barWidth / 2} y={BASE - height - 6} text-anchor="middle">
                    {day.count}
                  </text>
                )}
              </g>
            );
          })}
        </g>
        <g class="days-axis" aria-hidden="true">
          {days.map((day, i) =>
            week || (last - i) % LABEL_EVERY === 0 ? (
              <text
                key={day.day}
                class={i === last ? 'today' : undefined}
                // In the month the last label is wider than its bar: it ends at the chart's edge.
                x={week || i < last ? i * slot + slot / 2 : WIDTH}
                y={HEIGHT - 8}
                text-anchor={week || i < last ? 'middle' : 'end'}
              >
                {/* A week's column is too narrow for the word; its colour marks today there. */}
                {i === last && !week ? translate('progress.today') : axisLabel(day, week, language)}
              </text>
            ) : null,
          )}
        </g>
      </svg>
    </div>
  );
}
