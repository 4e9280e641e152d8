import type { Ref } from 'preact';

export interface ConfirmAnswer {
  caption: string;
  /** Button style: `btn-primary`, `btn-soft`, `btn-danger` or `btn-link`. */
  look: string;
  onClick: () => void;
}

export interface ConfirmRowProps {
  question: string;
  answers: readonly ConfirmAnswer[];
  /** The first answer, which takes the focus when the question is asked. */
  firstRef?: Ref<HTMLButtonElement>;
  class?: string;
}

/** A question asked in place of a dialog's footer buttons, with its answers. */
export function ConfirmRow({ question, answers, firstRef, class: extra }: ConfirmRowProps) {
  return (
    <div class={extra ? `delete-confirm ${extra}` : 'delete-confirm'}>
      <span>{question}</span>
      {answers.map(({ caption, look, onClick }, index) => (
        <button key={caption} ref={index === 0 ? firstRef : undefined} type="button" class={`btn ${look} btn-small`} onClick={onClick}>
          {caption}
        </button>
      ))}
    </div>
  );
}
