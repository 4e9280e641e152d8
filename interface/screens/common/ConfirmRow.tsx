import { useLayoutEffect, useRef } from 'preact/hooks';

export interface ConfirmAnswer {
  caption: string;
  /** Button style: `btn-primary`, `btn-soft`, `btn-danger` or `btn-link`. */
  look: string;
  onClick: () => void;
}

export interface ConfirmRowProps {
  question: string;
  answers: readonly ConfirmAnswer[];
  /** The answer that takes the focus when the question is asked: the safe one where an answer destroys. */
  focusIndex?: number;
  class?: string;
}

/**
 * A question asked in place of a dialog's footer buttons, with its answers. The button
 * that asked it is gone, so the question takes the focus.
 */
export function ConfirmRow({ question, answers, focusIndex = 0, class: extra }: ConfirmRowProps) {
  const rowRef = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    rowRef.current?.querySelectorAll('button')[focusIndex]?.focus();
  }, []);
  return (
    <div class={extra ? `delete-confirm ${extra}` : 'delete-confirm'} role="group" aria-label={question} ref={rowRef}>
      <span aria-hidden="true">{question}</span>
      {answers.map(({ caption, look, onClick }) => (
        <button key={caption} type="button" class={`btn ${look} btn-small`} onClick={onClick}>
          {caption}
        </button>
      ))}
    </div>
  );
}
