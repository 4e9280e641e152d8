import type { JSX } from 'preact';
import { useEffect, useId, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { MuscleFigure } from '../../catalog/figure/MuscleFigure';
import { currentLanguage, translate } from '../../store/i18n';
import { makeId } from '../../store/ids';
import { isoTime } from '../../store/isoTime';
import type { Figure, UserExercise } from '../../store/records';
import { useLanguage } from '../../store/useLanguage';
import { userExerciseStore, type UserExerciseStore } from '../../store/userExercises';
import { AutosizeTextArea } from '../common/AutosizeTextArea';
import { ConfirmRow } from '../common/ConfirmRow';
import { DialogHeader } from '../common/DialogHeader';
import { ModalDialog } from '../common/ModalDialog';
import { NameField } from '../common/NameField';
import { useFocusAfterRender } from '../common/useFocusAfterRender';
import { toggleChip, type FilterGroup } from './browserList';
import { FilterChips } from './FilterChips';
import {
  canSaveExercise,
  editorModeOf,
  EXERCISE_TEXT_LIMITS,
  initialExerciseForm,
  isFormChanged,
  liveMuscleSpec,
  savedUserExercise,
  type ExerciseEditorSource,
  type ExerciseForm,
  type ExerciseTextField,
  type SaveChoice,
} from './exerciseEditorRules';

export interface ExerciseEditorProps {
  source: ExerciseEditorSource;
  figure: Figure;
  /** Receives the stored exercise. The editor never closes itself: its opener closes it. */
  onSaved: (exercise: UserExercise) => void;
  onDeleted: (id: string) => void;
  onClose: () => void;
  /** Where the focus goes on closing when the control that opened the editor is gone. */
  fallbackFocus?: () => HTMLElement | null;
  store?: Pick<UserExerciseStore, 'upsertUserExercise' | 'deleteUserExercise'>;
}

type Footer = 'actions' | 'ask' | 'confirmDelete' | 'discard';

interface LongFieldSpec {
  field: Exclude<ExerciseTextField, 'name' | 'short'>;
  labelKey: string;
  rows: number;
  perLine: boolean;
}

const FULL_DESCRIPTION_FIELDS: readonly LongFieldSpec[] = [
  { field: 'setup', labelKey: 'catalog.setup', rows: 2, perLine: false },
  { field: 'steps', labelKey: 'catalog.steps', rows: 3, perLine: true },
  { field: 'breathing', labelKey: 'catalog.breathing', rows: 1, perLine: false },
  { field: 'mistakes', labelKey: 'catalog.mistakes', rows: 2, perLine: true },
];

/** Creates an exercise of one's own, changes one, or makes one's own copy of a built-in. */
export function ExerciseEditor({ source, figure, onSaved, onDeleted, onClose, fallbackFocus, store = userExerciseStore }: ExerciseEditorProps) {
  useLanguage();
  const mode = editorModeOf(source);
  const initial = useMemo(() => initialExerciseForm(source, currentLanguage()), []);
  const [form, setForm] = useState<ExerciseForm>(initial);
  const [footer, setFooter] = useState<Footer>('actions');
  const nameRef = useRef<HTMLInputElement>(null);
  const submitRef = useRef<HTMLButtonElement>(null);
  const deleteRef = useRef<HTMLButtonElement>(null);
  const ids = { title: useId(), name: useId(), short: useId(), field: useId() };
  const focusAfterRender = useFocusAfterRender();

  // Before the first paint, so nothing typed at once can land in another field.
  useLayoutEffect(() => nameRef.current?.focus(), []);
  // A withdrawn question gives the focus back to the control that asked it.
  const withdraw = (asker: () => HTMLElement | null) => {
    setFooter('actions');
    focusAfterRender(asker);
  };
  // Escape and the backdrop are easy to press by accident: typed work is not dropped without asking.
  const dismiss = () => {
    // A question up is the one thing Escape closes.
    if (footer === 'discard') withdraw(() => nameRef.current);
    else if (footer === 'confirmDelete') withdraw(() => deleteRef.current);
    else if (footer === 'ask') withdraw(() => submitRef.current);
    else if (isFormChanged(form, initial)) setFooter('discard');
    else onClose();
  };

  const spec = liveMuscleSpec(source, form, initial);
  const savable = canSaveExercise(source, form, initial);

  const setValue = (field: ExerciseTextField, value: string) => setForm((current) => ({ ...current, [field]: value }));
  const setText = (field: ExerciseTextField) => (event: JSX.TargetedEvent<HTMLTextAreaElement>) =>
    setValue(field, event.currentTarget.value);
  const toggle = (group: FilterGroup, key: string) =>
    setForm((current) => ({ ...current, [group]: toggleChip<string>(current[group], key) }));

  const save = (choice: SaveChoice) => {
    const exercise = savedUserExercise({
      source,
      form,
      initial,
      choice,
      now: isoTime(),
      newId: () => makeId('ux'),
      copyName: (name) => translate('customSets.copyName', { name }),
    });
    store.upsertUserExercise(exercise);
    onSaved(exercise);
  };

  const onSubmit = (event: Event) => {
    event.preventDefault();
    if (!savable) return;
    if (source.kind === 'own') setFooter('ask');
    else save('new');
  };

  const remove = () => {
    if (source.kind !== 'own') return;
    store.deleteUserExercise(source.exercise.id);
    onDeleted(source.exercise.id);
  };

  return (
    <ModalDialog class="modal exercise-editor" labelledBy={ids.title} onClose={dismiss} restoreFocus fallbackFocus={fallbackFocus}>
      <form class="modal-body" onSubmit={onSubmit} noValidate>
        <DialogHeader
          titleId={ids.title}
          title={translate(`exerciseEditor.title_${mode}`)}
          subtitle={translate(`exerciseEditor.subtitle_${mode}`)}
          closeLabel={translate('catalog.close')}
          onClose={onClose}
        />
        <div class="modal-scroll">
          {source.kind === 'catalog' && <p class="editor-notice">{translate('exerciseEditor.systemNotice')}</p>}
          <div class="editor-head">
            <div class="editor-icon">
              <MuscleFigure spec={spec} figure={figure} crop />
            </div>
            <NameField
              inputRef={nameRef}
              id={ids.name}
              label={translate('exerciseEditor.name')}
              maxLength={EXERCISE_TEXT_LIMITS.name}
              placeholder={translate('customSets.exerciseNamePlaceholder')}
              value={form.name}
              onInput={(value) => setValue('name', value)}
            />
          </div>
          <div class="field">
            <label class="field-label" for={ids.short}>
              {translate('exerciseEditor.short')} <span class="optional">{translate('customSets.optional')}</span>
            </label>
            <AutosizeTextArea
              id={ids.short}
              class="input"
              rows={2}
              maxLength={EXERCISE_TEXT_LIMITS.short}
              placeholder={translate('customSets.exerciseDescriptionPlaceholder')}
              value={form.short}
              onInput={setText('short')}
            />
          </div>
          <FilterChips selected={form} onToggle={toggle} />
          <p class="editor-hint">{translate('exerciseEditor.iconHint')}</p>
          <h3 class="section-title modal-section">{translate('exerciseEditor.full')}</h3>
          {FULL_DESCRIPTION_FIELDS.map(({ field, labelKey, rows, perLine }) => (
            <div class="field" key={field}>
              <label class="field-label" for={`${ids.field}-${field}`}>
                {translate(labelKey)}
                {perLine && <> <span class="optional">{translate('exerciseEditor.perLine')}</span></>}
              </label>
              <AutosizeTextArea
                id={`${ids.field}-${field}`}
                class="input"
                rows={rows}
                maxLength={EXERCISE_TEXT_LIMITS[field]}
                value={form[field]}
                onInput={setText(field)}
              />
            </div>
          ))}
        </div>
        <footer class="modal-footer">
          {footer === 'ask' && (
            <ConfirmRow
              class="editor-ask"
              question={translate('exerciseEditor.ask')}
              answers={[
                { caption: translate('exerciseEditor.changeThis'), look: 'btn-primary', onClick: () => save('change') },
                { caption: translate('exerciseEditor.makeCopy'), look: 'btn-soft', onClick: () => save('copy') },
                { caption: translate('customSets.cancel'), look: 'btn-link', onClick: () => withdraw(() => submitRef.current) },
              ]}
            />
          )}
          {footer === 'confirmDelete' && (
            <ConfirmRow
              question={translate('exerciseEditor.deleteConfirm')}
              focusIndex={1}
              answers={[
                { caption: translate('customSets.deleteYes'), look: 'btn-danger', onClick: remove },
                { caption: translate('customSets.deleteNo'), look: 'btn-link', onClick: () => withdraw(() => deleteRef.current) },
              ]}
            />
          )}
          {footer === 'discard' && (
            <ConfirmRow
              question={translate('customSets.discardConfirm')}
              focusIndex={1}
              answers={[
                { caption: translate('customSets.discardYes'), look: 'btn-danger', onClick: onClose },
                { caption: translate('customSets.discardNo'), look: 'btn-link', onClick: () => withdraw(() => nameRef.current) },
              ]}
            />
          )}
          {footer === 'actions' && (
            <>
              {source.kind === 'own' && (
                <button ref={deleteRef} type="button" class="btn btn-link danger delete-set" onClick={() => setFooter('confirmDelete')}>
                  {translate('exerciseEditor.delete')}
                </button>
              )}
              <button type="button" class="btn btn-link" onClick={onClose}>
                {translate('customSets.cancel')}
              </button>
              <button ref={submitRef} type="submit" class="btn btn-primary" disabled={!savable}>
                {translate(source.kind === 'catalog' ? 'exerciseEditor.saveCopy' : 'customSets.save')}
              </button>
            </>
          )}
        </footer>
      </form>
    </ModalDialog>
  );
}
