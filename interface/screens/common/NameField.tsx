import type { Ref } from 'preact';

export interface NameFieldProps {
  id: string;
  label: string;
  value: string;
  maxLength: number;
  placeholder: string;
  onInput: (value: string) => void;
  inputRef?: Ref<HTMLInputElement>;
}

/** The required one-line name of a set or an exercise, with its label above. */
export function NameField({ id, label, value, maxLength, placeholder, onInput, inputRef }: NameFieldProps) {
  return (
    <div class="field">
      <label class="field-label" for={id}>
        {label}
      </label>
      <input
        ref={inputRef}
        id={id}
        class="input"
        type="text"
        required
        autoComplete="off"
        maxLength={maxLength}
        placeholder={placeholder}
        value={value}
        onInput={(event) => onInput(event.currentTarget.value)}
      />
    </div>
  );
}
