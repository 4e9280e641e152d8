import { useEffect, useReducer, useRef } from 'preact/hooks';
import type { ClockValues, TimerClock } from '../../engine';

/**
 * A value derived from the clock, read afresh on every draw; a tick draws the
 * calling view again only when the value changed (the text once a second).
 * `select` must return a primitive.
 */
export function useClockValue<T extends string | number>(clock: TimerClock, select: (values: ClockValues) => T): T {
  const value = select(clock.read());
  const shown = useRef(value);
  shown.current = value;
  const selector = useRef(select);
  selector.current = select;
  const [, redraw] = useReducer((n: number) => n + 1, 0);
  useEffect(
    () =>
      clock.subscribe(() => {
        if (selector.current(clock.read()) !== shown.current) redraw(0);
      }),
    [clock],
  );
  return value;
}
