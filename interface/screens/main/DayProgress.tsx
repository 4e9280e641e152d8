// Under today's list: the day's count and the series restart with its confirmation.
import { memo } from 'preact/compat';
import { useLayoutEffect, useRef } from 'preact/hooks';
import { translate } from '../../store/i18n';

export interface DayProgressProps {
  dailyCount: number;
  canRestart: boolean;
  confirmOpen: boolean;
  language: string;
  onAsk: () => void;
  onRestart: () => void;
  onCancel: () => void;
}

function DayProgressView({ dailyCount, canRestart, confirmOpen, onAsk, onRestart, onCancel }: DayProgressProps) {
  const askRef = useRef<HTMLButtonElement>(null);
  const cancelRef = useRef<HTMLButtonElement>(null);
  const countRef = useRef<HTMLParagraphElement>(null);
  const opened = useRef(false);

  // The pressed control goes away with the switch, so the focus moves along with it.
  useLayoutEffect(() => {
    if (confirmOpen) cancelRef.current?.focus();
    else if (opened.current) {
      // After a restart the button is disabled; the count, now 0, says what happened.
      if (askRef.current && !askRef.current.disabled) askRef.current.focus();
      else countRef.current?.focus();
    }
    opened.current = confirmOpen;
  }, [confirmOpen]);

  return (
    <>
      <p class="done-today" ref={countRef} tabIndex={-1}>
        <span class="done-count">{dailyCount}</span> {translate('today.doneLabel', { count: dailyCount })}
      </p>
      {confirmOpen ? (
        <div class="restart-confirm">
          <p>{translate('today.restartConfirm')}</p>
          <div class="restart-confirm-actions">
            <button type="button" class="btn btn-primary btn-small" onClick={onRestart}>
              {translate('today.restartYes')}
            </button>
            <button ref={cancelRef} type="button" class="btn btn-link btn-small" onClick={onCancel}>
              {translate('today.restartNo')}
            </button>
          </div>
        </div>
      ) : (
        <button ref={askRef} type="button" class="btn btn-link restart-series" disabled={!canRestart} onClick={onAsk}>
          <span aria-hidden="true">↺</span> {translate('today.restart')}
        </button>
      )}
    </>
  );
}

export const DayProgress = memo(DayProgressView);
