import type { ComponentChildren, JSX } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';

export interface ModalDialogProps {
  class: string;
  /** Id of the element that names the dialog. */
  labelledBy: string;
  /** Escape, a press on the backdrop, or the dialog closed by the browser. */
  onClose: () => void;
  /** Give the focus back, on closing, to the element that had it on opening. */
  restoreFocus?: boolean;
  /** Where the focus goes instead when that element is gone by then. */
  fallbackFocus?: () => HTMLElement | null | undefined;
  children: ComponentChildren;
}

function outside(event: MouseEvent, dialog: HTMLDialogElement): boolean {
  const box = dialog.getBoundingClientRect();
  return event.clientX < box.left || event.clientX > box.right || event.clientY < box.top || event.clientY > box.bottom;
}

/**
 * A native modal dialog, open while it is on screen. Escape and the backdrop
 * close only this dialog: a dialog opened above it sits inside it, keeps Escape to
 * itself, and its presses never target this one.
 */
export function ModalDialog({ class: className, labelledBy, onClose, restoreFocus = false, fallbackFocus, children }: ModalDialogProps) {
  const ref = useRef<HTMLDialogElement>(null);
  const onCloseRef = useRef(onClose);
  onCloseRef.current = onClose;
  const fallbackRef = useRef(fallbackFocus);
  fallbackRef.current = fallbackFocus;
  const leaving = useRef(false);
  const pressedBackdrop = useRef(false);

  useLayoutEffect(() => {
    const dialog = ref.current;
    if (!dialog) return;
    const before = restoreFocus ? document.activeElement : null;
    if (!dialog.open) dialog.showModal();
    return () => {
      leaving.current = true;
      if (dialog.open) dialog.close();
      if (!restoreFocus) return;
      // Gone, or hidden by a layout that changed meanwhile: the fallback takes it.
      if (before instanceof HTMLElement && before.isConnected && before.getClientRects().length > 0) before.focus();
      else fallbackRef.current?.()?.focus();
    };
  }, []);

  const requestClose = () => {
    if (!leaving.current) onCloseRef.current();
  };

  const onKeyDown = (event: JSX.TargetedKeyboardEvent<HTMLDialogElement>) => {
    if (event.key !== 'Escape' || event.defaultPrevented) return;
    event.preventDefault();
    event.stopPropagation();
    requestClose();
  };
  const onCancel = (event: Event) => {
    event.preventDefault();
    requestClose();
  };
  const onPointerDown = (event: JSX.TargetedPointerEvent<HTMLDialogElement>) => {
    pressedBackdrop.current = event.target === ref.current && outside(event, event.currentTarget);
  };
  const onClick = (event: JSX.TargetedMouseEvent<HTMLDialogElement>) => {
    const fromBackdrop = pressedBackdrop.current && event.target === ref.current && outside(event, event.currentTarget);
    pressedBackdrop.current = false;
    if (fromBackdrop) requestClose();
  };

  return (
    <dialog
      ref={ref}
      class={className}
      aria-labelledby={labelledBy}
      onKeyDown={onKeyDown}
      onCancel={onCancel}
      onClose={requestClose}
      onPointerDown={onPointerDown}
      onClick={onClick}
    >
      {children}
    </dialog>
  );
}
