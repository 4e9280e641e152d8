// The progress dialog: days, streaks, this week's muscles and the most done.
// The figures are built once per opening; the dialog is only mounted while open.
import { useId, useMemo, useState } from 'preact/hooks';
import { exerciseNamer } from '../../progress/exerciseName';
import { muscleLookup } from '../../progress/exerciseMuscles';
import { buildProgress, PERIODS, type Period } from '../../progress/progressModel';
import { resolvedLanguage, translate } from '../../store/i18n';
import { localStore } from '../../store/localStore';
import type { ExerciseSet, Figure, UserExercise } from '../../store/records';
import { DialogHeader } from '../common/DialogHeader';
import { ModalDialog } from '../common/ModalDialog';
import { SegmentedChoice } from '../common/SegmentedChoice';
import { DaysChart } from './DaysChart';
import { WeekBody } from './WeekBody';

export interface ProgressDialogProps {
  sets: readonly ExerciseSet[];
  userExercises: readonly UserExercise[];
  figure: Figure;
  onClose: () => void;
}

export function ProgressDialog({ sets, userExercises, figure, onClose }: ProgressDialogProps) {
  const titleId = useId();
  const [period, setPeriod] = useState<Period>(7);
  const progress = useMemo(
    () => buildProgress(localStore.loadActivity(), new Date(), muscleLookup(sets, userExercises)),
    // Once per opening, never on the cycle's ticks; an exercise that ends while it is open shows at the next opening.
    [],
  );
  const language = resolvedLanguage();
  const nameOf = useMemo(() => exerciseNamer(sets, userExercises, language), [sets, userExercises, language]);
  const figures = progress.periods[period];
  const periodOptions = PERIODS.map((days) => ({ value: days, caption: translate('progress.days', { count: days }) }));

  return (
    <ModalDialog class="modal progress" labelledBy={titleId} onClose={onClose} restoreFocus>
      <DialogHeader titleId={titleId} title={translate('progress.title')} closeLabel={translate('catalog.close')} onClose={onClose} />
      {progress.hasActivity ? (
        <div class="modal-scroll progress-scroll">
          <div class="progress-period">
            <SegmentedChoice
              label={translate('progress.period')}
              labelClass="visually-hidden"
              options={periodOptions}
              value={period}
              onChoose={setPeriod}
            />
          </div>

          <section class="progress-section" aria-labelledby={`${titleId}-days`}>
            <h3 id={`${titleId}-days`}>{translate('progress.perDay')}</h3>
            <DaysChart key={period} days={figures.days} language={language} />
          </section>

          <section class="progress-section" aria-labelledby={`${titleId}-streak`}>
            <h3 id={`${titleId}-streak`}>{translate('progress.streak')}</h3>
            <dl class="streaks">
              <div class="streak current">
                <dt>{translate('progress.current')}</dt>
                <dd>{translate('progress.days', { count: progress.streaks.current })}</dd>
              </div>
              <div class="streak longest">
                <dt>{translate('progress.longest')}</dt>
                <dd>{translate('progress.days', { count: progress.streaks.longest })}</dd>
              </div>
            </dl>
          </section>

          <section class="progress-section" aria-labelledby={`${titleId}-week`}>
            <h3 id={`${titleId}-week`}>{translate('progress.week')}</h3>
            <WeekBody week={progress.week} figure={figure} />
          </section>

          <section class="progress-section" aria-labelledby={`${titleId}-top`}>
            <h3 id={`${titleId}-top`}>
              {translate('progress.mostDone')} <span class="count-pill">{translate('progress.days', { count: period })}</span>
            </h3>
            {figures.mostDone.length > 0 ? (
              <ol class="most-done">
                {figures.mostDone.map(({ exerciseId, count }) => (
                  <li key={exerciseId}>
                    <span class="most-done-name">{nameOf(exerciseId) ?? translate('progress.removed')}</span>
                    <span class="most-done-count">{translate('progress.times', { count })}</span>
                  </li>
                ))}
              </ol>
            ) : (
              <p class="progress-note">{translate('progress.noneInPeriod')}</p>
            )}
          </section>
        </div>
      ) : (
        <div class="modal-scroll progress-scroll">
          <p class="progress-empty">{translate('progress.empty')}</p>
        </div>
      )}
    </ModalDialog>
  );
}
