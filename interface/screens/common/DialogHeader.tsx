export interface DialogHeaderProps {
  /** Id of the title, which names the dialog. */
  titleId: string;
  title: string;
  subtitle?: string;
  /** Read out when the subtitle changes (a count that follows the filters). */
  liveSubtitle?: boolean;
  closeLabel: string;
  onClose: () => void;
  class?: string;
}

/** A dialog's title, an optional subtitle and its close button. */
export function DialogHeader({ titleId, title, subtitle, liveSubtitle, closeLabel, onClose, class: extra }: DialogHeaderProps) {
  return (
    <header class={extra ? `modal-header ${extra}` : 'modal-header'}>
      <h2 id={titleId}>{title}</h2>
      {subtitle !== undefined && (
        <p class="modal-subtitle" aria-live={liveSubtitle ? 'polite' : undefined}>
          {subtitle}
        </p>
      )}
      <button type="button" class="icon-btn close-btn" aria-label={closeLabel} onClick={onClose}>
        ×
      </button>
    </header>
  );
}
