// The countdown ring with what stands in its centre for each phase. Only the
// arc and the countdown text follow the clock; the rest draws with the phase.
import { Fragment, type ComponentChildren, type Ref } from 'preact';
import { memo } from 'preact/compat';
import { useLayoutEffect, useRef } from 'preact/hooks';
import type { ClockValues, QuietReason, TimerClock } from '../../engine';
import type { TimerPhase } from '../../store/records';
import { translate } from '../../store/i18n';
import { CheckIcon } from '../common/icons';
import { remainingText } from './remainingText';
import { useAlertPulse } from './useAlertPulse';
import { COUNTDOWN_MS } from '../../store/allowedValues';
import {
  arcOffset,
  isCountingPhase,
  pieceLengths,
  piecePath,
  PIECE_LENGTH,
  RING_CENTRE,
  RING_CIRCUMFERENCE,
  RING_RADIUS,
  RING_SIZE,
  RING_STROKE,
  shownProgress,
} from './ringGeometry';
import { useClockValue } from './useClockValue';

// The arc is drawn again only when it moves by a whole unit, a pixel at full size: a long work
// period moves it that far every second or two, a short one with every change of the text.
const progressOf = (values: ClockValues) => shownProgress(values.remainingMs, values.durationMs);
const arcUnitsOf = (values: ClockValues) => Math.round(progressOf(values) * RING_CIRCUMFERENCE);
const timeTextOf = (values: ClockValues) => remainingText(values.remainingMs);

/**
 * Moves up to what the shortest countdown covers in a second happen at once: a glide at every
 * change of the text would keep the ring animating. Longer moves, a new countdown or the time
 * passed while the window was hidden, glide.
 */
export const GLIDE_FROM_UNITS = Math.ceil((RING_CIRCUMFERENCE * 1000) / COUNTDOWN_MS.exercising.min);
const GLIDE_MS = 300;

const RING_TURN = `rotate(-90 ${RING_CENTRE} ${RING_CENTRE})`;

function Arc({ offset, circleRef }: { offset: number; circleRef?: Ref<SVGCircleElement> }) {
  return (
    <circle
      ref={circleRef}
      class="ring-arc"
      data-offset={offset}
      cx={RING_CENTRE}
      cy={RING_CENTRE}
      r={RING_RADIUS}
      stroke-width={RING_STROKE}
      stroke="url(#ring-gradient)"
      stroke-dasharray={`${RING_CIRCUMFERENCE} ${RING_CIRCUMFERENCE}`}
      stroke-dashoffset={offset}
      transform={RING_TURN}
    />
  );
}

/** The arc while it counts down: only the piece its end lies in changes from step to step. */
function ArcPieces({ offset }: { offset: number }) {
  const lengths = pieceLengths(RING_CIRCUMFERENCE - offset);
  return (
    <g class="ring-arc" data-offset={offset} stroke-width={RING_STROKE} stroke="url(#ring-gradient)" transform={RING_TURN}>
      {lengths.map((length, index) =>
        length <= 0 ? null : (
          <path
            key={index}
            d={piecePath(index)}
            stroke-dasharray={length < PIECE_LENGTH ? `${length} ${RING_CIRCUMFERENCE}` : undefined}
          />
        ),
      )}
    </g>
  );
}

const reducedMotion = () => typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches;

function RingArc({ phase, clock }: { phase: TimerPhase; clock: TimerClock }) {
  useClockValue(clock, arcUnitsOf);
  const offset = arcOffset(phase, progressOf(clock.read()));
  const drawn = useRef(offset);
  const glide = useRef<{ from: number; to: number } | null>(null);
  const glidingUntil = useRef(0);
  const circle = useRef<SVGCircleElement>(null);
  const now = performance.now();
  if (Math.abs(offset - drawn.current) >= GLIDE_FROM_UNITS) {
    glide.current = { from: drawn.current, to: offset };
    glidingUntil.current = now + GLIDE_MS;
  }
  drawn.current = offset;
  // A glide is drawn on the whole circle, which may have only just replaced the pieces, so it
  // is started here rather than left to a transition.
  useLayoutEffect(() => {
    const step = glide.current;
    glide.current = null;
    if (!step || reducedMotion()) return;
    circle.current?.animate?.([{ strokeDashoffset: `${step.from}px` }, { strokeDashoffset: `${step.to}px` }], {
      duration: GLIDE_MS,
      easing: 'linear',
    });
  });
  return now < glidingUntil.current ? <Arc offset={offset} circleRef={circle} /> : <ArcPieces offset={offset} />;
}

function RingTime({ clock }: { clock: TimerClock }) {
  const text = useClockValue(clock, timeTextOf);
  // Keyed, so each second's text is a new text node: after an edit of a text node in place
  // WebKitGTK keeps its display link running for a while, which tripled the visible
  // countdown's CPU (bench/results.md); a replaced node is drawn without it.
  return (
    <span class="ring-time" role="timer">
      <Fragment key={text}>{text}</Fragment>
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
  const ring = useRef<HTMLDivElement>(null);
  useAlertPulse(ring, phase === 'alert');
  return (
    <div ref={ring} class={`ring ring-${phase}`}>
      <svg viewBox={`0 0 ${RING_SIZE} ${RING_SIZE}`} aria-hidden="true" focusable="false">
        <defs>
          {/* Turned with the arc by −90°: these ends come out at the top-left and bottom-right.
              Laid over the circle's square rather than each shape's own box, so that the arc's
              pieces share one gradient. */}
          <linearGradient
            id="ring-gradient"
            gradientUnits="userSpaceOnUse"
            x1={RING_CENTRE + RING_RADIUS}
            y1={RING_CENTRE - RING_RADIUS}
            x2={RING_CENTRE - RING_RADIUS}
            y2={RING_CENTRE + RING_RADIUS}
          >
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
