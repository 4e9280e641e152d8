// The controls under the stage card: snooze while a break is due, next or
// finish while exercising, and Stop in every phase but idle.
import { memo } from 'preact/compat';
import { SNOOZE_MINUTES } from '../../store/allowedValues';
import { translate } from '../../store/i18n';
import type { TimerPhase } from '../../store/records';

export interface BreakActionsProps {
  phase: TimerPhase;
  step: number;
  perBreak: number;
  language: string;
  onSnooze: (ms: number) => void;
  onFinish: () => void;
  onStop: () => void;
}

function Snooze({ onSnooze }: Pick<BreakActionsProps, 'onSnooze'>) {
  const label = translate('actions.snoozeFor');
  return (
    <div class="snooze" role="group" aria-label={label}>
      <span class="snooze-label" aria-hidden="true">
        {label}
      </span>
      {SNOOZE_MINUTES.map((minutes) => {
        const name = translate('actions.snoozeMinutes', { count: minutes });
        return (
          <button
            key={minutes}
            type="button"
            class="btn-snooze"
            aria-label={name}
            title={name}
            onClick={() => onSnooze(minutes * 60000)}
          >
            {minutes}
          </button>
        );
      })}
      <span class="snooze-label snooze-unit" aria-hidden="true">
        <span class="snooze-unit-long">{translate('actions.snoozeUnit')}</span>
        <span class="snooze-unit-short">{translate('settings.minutes')}</span>
      </span>
    </div>
  );
}

function BreakActionsView({ phase, step, perBreak, onSnooze, onFinish, onStop }: BreakActionsProps) {
  if (phase === 'idle') return null;
  return (
    <div class="actions">
      {phase === 'alert' && <Snooze onSnooze={onSnooze} />}
      {phase === 'exercising' && (
        <button type="button" class="btn btn-ghost" onClick={onFinish}>
          {translate(step + 1 < perBreak ? 'actions.next' : 'actions.finish')}
        </button>
      )}
      <button type="button" class="btn btn-link" onClick={onStop}>
        {translate('actions.stop')}
      </button>
    </div>
  );
}

export const BreakActions = memo(BreakActionsView);
