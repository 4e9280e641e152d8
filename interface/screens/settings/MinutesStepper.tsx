import type { Ref } from 'preact';
import { useEffect, useRef, useState } from 'preact/hooks';
import type { JSX } from 'preact';
import { translate } from '../../store/i18n';
import {
  arrowValue,
  canDecrease,
  canIncrease,
  minusValue,
  plusValue,
  settledValue,
  typedText,
  valueWhileTyping,
  type StepperLimits,
} from './stepperRules';

export interface MinutesStepperProps {
  /** Id of the number field, tied to the label. */
  id: string;
  label: string;
  value: number;
  limits: StepperLimits;
  onChange: (value: number) => void;
  inputRef?: Ref<HTMLInputElement>;
}

/** A duration in whole minutes: typed digits, arrow keys, and plus and minus buttons. */
export function MinutesStepper({ id, label, value, limits, onChange, inputRef }: MinutesStepperProps) {
  // The text being typed; it may show a number outside the limits until the field is left.
  const [text, setText] = useState(() => String(value));

  useEffect(() => {
    // Follows a value set from elsewhere; a value just typed already matches the text.
    if (Number(text) !== value) setText(String(value));
  }, [value]);

  // Closing the popover with a number still being typed counts as leaving the field.
  const latest = useRef({ text, value, onChange });
  latest.current = { text, value, onChange };
  useEffect(
    () => () => {
      const { text: typed, value: current, onChange: apply } = latest.current;
      const settled = settledValue(typed, current, limits);
      if (settled !== current) apply(settled);
    },
    [],
  );

  const show = (next: number) => {
    setText(String(next));
    if (next !== value) onChange(next);
  };

  const onInput = (event: JSX.TargetedEvent<HTMLInputElement>) => {
    const field = event.currentTarget;
    const clean = typedText(field.value);
    // The state may already hold this text, so the field is corrected by hand.
    if (field.value !== clean) field.value = clean;
    setText(clean);
    const typed = valueWhileTyping(clean, value, limits);
    if (typed !== null) onChange(typed);
  };

  const onKeyDown = (event: JSX.TargetedKeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      show(settledValue(text, value, limits));
    } else if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      event.preventDefault();
      show(arrowValue(text, value, event.key === 'ArrowUp' ? 1 : -1, limits));
    }
  };

  const unit = translate('settings.minutes');
  return (
    <div class="setting">
      <label class="setting-label" for={id}>
        {label}
      </label>
      <div class="stepper">
        <button type="button" disabled={!canDecrease(value, limits)} onClick={() => show(minusValue(value, limits))}>
          −
        </button>
        <input
          ref={inputRef}
          id={id}
          class="minutes-input"
          type="text"
          inputMode="numeric"
          autoComplete="off"
          value={text}
          onInput={onInput}
          onKeyDown={onKeyDown}
          onBlur={() => show(settledValue(text, value, limits))}
          onFocus={(event) => event.currentTarget.select()}
        />
        <span class="minutes-unit">{unit}</span>
        <button type="button" disabled={!canIncrease(value, limits)} onClick={() => show(plusValue(value, limits))}>
          +
        </button>
      </div>
    </div>
  );
}
