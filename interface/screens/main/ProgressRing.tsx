// The countdown ring with what stands in its centre for each phase. Only the
// arc and the countdown text follow the clock; the rest draws with the phase.
import type { ComponentChildren } from 'preact';
import { memo } from 'preact/compat';
import { useRef } from 'preact/hooks';
import type { ClockValues, QuietReason, TimerClock } from '../../engine';
import type { TimerPhase } from '../../store/records';
import { translate } from '../../store/i18n';
import { CheckIcon } from '../common/icons';
import { remainingText } from './remainingText';
import { arcOffset, isCountingPhase, RING_CENTRE, RING_CIRCUMFERENCE, RING_RADIUS, RING_SIZE, RING_STROKE } from './ringGeometry';
import { useClockValue } from './useClockValue';

// The arc is drawn again only when it moves by a whole unit, a pixel at full size: a long work
// period moves it that far every second or two, not at every 250 ms tick.
const arcUnitsOf = (values: ClockValues) => Math.round(values.progress * RING_CIRCUMFERENCE);
const timeTextOf = (values: ClockValues) => remainingText(values.remainingMs);

/** Steps this long or longer glide; a one-unit step moves at once, so it costs one frame, not 0.3 s of them. */
const GLIDE_FROM_UNITS = 2;

function Arc({ offset, glide = true }: { offset: number; glide?: boolean }) {
  return (
    <circle
      class={glide ? 'ring-arc' : 'ring-arc ring-arc-step'}
      cx={RING_CENTRE}
      cy={RING_CENTRE}
      r={RING_RADIUS}
      stroke-width={RING_STROKE}
      stroke="url(#ring-gradient)"
      stroke-dasharray={`${RING_CIRCUMFERENCE} ${RING_CIRCUMFERENCE}`}
      stroke-dashoffset={offset}
      transform={`rotate(-90 ${RING_CENTRE} ${RING_CENTRE})`}
    />
  );
}

function RingArc({ phase, clock }: { phase: TimerPhase; clock: TimerClock }) {
  useClockValue(clock, arcUnitsOf);
  const offset = arcOffset(phase, clock.read().progress);
  const drawn = useRef(offset);
  const glide = Math.abs(offset - drawn.current) >= GLIDE_FROM_UNITS;
  drawn.current = offset;
  return <Arc offset={offset} glide={glide} />;
}

function RingTime({ clock }: { clock: TimerClock }) {
  const text = useClockValue(clock, timeTextOf);
  return (
    <span class="ring-time" role="timer">
      {text}
    </span>
  );
}

export interface ProgressRingProps {
  phase: TimerPhase;
  step: number;
  perBreak: number;
  clock: TimerClock;
  language: string;
  onStart: () => void;
  onGo: () => void;
  onBackToWork: () => void;
  /** What a break that came waits for; null when it does not wait. */
  waitingFor?: QuietReason | null;
}

function Centre({ phase, step, perBreak, clock, onStart, onGo, onBackToWork, waitingFor }: ProgressRingProps): ComponentChildren {
  switch (phase) {
    case 'idle':
      return (
        <>
          <p class="ring-label">{translate('phase.idle')}</p>
          <button type="button" class="btn btn-primary btn-big" onClick={onStart}>
            {translate('actions.start')}
          </button>
        </>
      );
    case 'alert':
      return (
        <>
          <p class="ring-label strong">{translate('phase.alert')}</p>
          {waitingFor && <p class="ring-note">{translate(waitingFor === 'fullscreen' ? 'phase.waitsFullscreen' : 'phase.waitsDnd')}</p>}
          <button type="button" class="btn btn-go" onClick={onGo}>
            {translate('actions.go')}
          </button>
        </>
      );
    case 'back':
      return (
        <>
          <span class="ring-check" aria-hidden="true">
            <CheckIcon />
          </span>
          <p class="ring-label strong">{translate('phase.back')}</p>
          <button type="button" class="btn btn-primary btn-big" onClick={onBackToWork}>
            {translate('actions.backToWork')}
          </button>
        </>
      );
    default: {
      const stepText = phase === 'exercising' && perBreak > 1 ? `${step + 1} / ${perBreak} · ` : '';
      return (
        <>
          <RingTime clock={clock} />
          <p class="ring-label">
            {stepText}
            {translate(`phase.${phase}`)}
          </p>
        </>
      );
    }
  }
}

function ProgressRingView(props: ProgressRingProps) {
  const { phase, clock } = props;
  return (
    <div class={`ring ring-${phase}`}>
      <svg viewBox={`0 0 ${RING_SIZE} ${RING_SIZE}`} aria-hidden="true" focusable="false">
        <defs>
          {/* Turned with the arc by −90°: these ends come out at the top-left and bottom-right. */}
          <linearGradient id="ring-gradient" x1="1" y1="0" x2="0" y2="1">
            <stop class="ring-stop-a" offset="0%" />
            <stop class="ring-stop-b" offset="100%" />
          </linearGradient>
        </defs>
        <circle class="ring-track" cx={RING_CENTRE} cy={RING_CENTRE} r={RING_RADIUS} stroke-width={RING_STROKE} />
        {isCountingPhase(phase) ? <RingArc phase={phase} clock={clock} /> : <Arc offset={0} />}
      </svg>
      <div class="ring-center">
        <Centre {...props} />
      </div>
    </div>
  );
}

export const ProgressRing = memo(ProgressRingView);
