import type { JSX } from 'preact';
import { useEffect, useId, useMemo, useRef, useState } from 'preact/hooks';
import { findExerciseById } from '../../catalog/lookup';
import { PER_BREAK_CHOICES } from '../../store/allowedValues';
import { translate } from '../../store/i18n';
import { makeId } from '../../store/ids';
import { isoTime } from '../../store/isoTime';
import type { ExerciseSet, Figure, SetEntry, UserExercise } from '../../store/records';
import { useLanguage } from '../../store/useLanguage';
import { userExerciseStore, useUserExercises, type UserExerciseStore } from '../../store/userExercises';
import type { PickedExercise } from '../catalog/browserList';
import { CatalogBrowser } from '../catalog/CatalogBrowser';
import type { ExerciseDetailView } from '../catalog/exerciseDetailProps';
import { ExerciseEditor } from '../catalog/ExerciseEditor';
import type { ExerciseEditorSource } from '../catalog/exerciseEditorRules';
import { AutosizeTextArea } from '../common/AutosizeTextArea';
import { ConfirmRow } from '../common/ConfirmRow';
import { DialogHeader } from '../common/DialogHeader';
import { ModalDialog } from '../common/ModalDialog';
import { NameField } from '../common/NameField';
import { SegmentedChoice } from '../common/SegmentedChoice';
import { useFocusAfterRender } from '../common/useFocusAfterRender';
import { ColorSwatches } from './ColorSwatches';
import { useDragReorder } from './DragReorder';
import { InPlaceRow, SetEntryRow } from './SetEntryRow';
import {
  canSaveSet,
  draftFromPick,
  draftWithName,
  EMPTY_DRAFT,
  entryFromDraft,
  entryFromUserExercise,
  entryListClass,
  entryWithoutUserExercise,
  initialSetFields,
  isSetChanged,
  rowEditTarget,
  savedSet,
  SET_TEXT_LIMITS,
  type SetDraft,
  type SetEditorMode,
  type SetFields,
} from './setEditorRules';

export interface SetEditorProps {
  mode: SetEditorMode;
  /** The set to edit or the copy to start from; none when creating. */
  initialSet: ExerciseSet | null;
  figure: Figure;
  onSave: (set: ExerciseSet) => void;
  /** Given only when editing. */
  onDelete?: () => void;
  onClose: () => void;
  /** Where the focus goes on closing when the control that opened the editor is gone. */
  fallbackFocus?: () => HTMLElement | null;
  /** Draws the selected exercise in the catalog browser's card. */
  ExerciseDetail: ExerciseDetailView;
  store?: UserExerciseStore;
}

/** The footer's question in place of its buttons. */
type Question = 'delete' | 'discard' | null;

/** The exercise editor opened for one row of the list. */
interface RowExerciseEditor {
  source: ExerciseEditorSource;
  rowId: string;
}

/** Creates, edits or copies a set: name, description, colour, exercises per break and the ordered exercises. */
export function SetEditor({
  mode,
  initialSet,
  figure,
  onSave,
  onDelete,
  onClose,
  fallbackFocus,
  ExerciseDetail,
  store = userExerciseStore,
}: SetEditorProps) {
  useLanguage();
  const userExercises = useUserExercises(store);
  const opening = useMemo(() => initialSetFields(initialSet), []);
  const [fields, setFields] = useState<SetFields>(opening);
  const [draft, setDraft] = useState<SetDraft>(EMPTY_DRAFT);
  const [editingId, setEditingId] = useState<string | null>(null);
  // The row as it was when its in-place edit began, for Escape to put back.
  const editingBefore = useRef<SetEntry | null>(null);
  const [browserOpen, setBrowserOpen] = useState(false);
  const [rowEditor, setRowEditor] = useState<RowExerciseEditor | null>(null);
  const [question, setQuestion] = useState<Question>(null);
  const nameRef = useRef<HTMLInputElement>(null);
  const draftNameRef = useRef<HTMLInputElement>(null);
  const deleteRef = useRef<HTMLButtonElement>(null);
  const focusAfterRender = useFocusAfterRender();
  const ids = { title: useId(), name: useId(), description: useId(), draftName: useId(), draftDescription: useId() };

  const { entries } = fields;
  const setEntries = (next: SetEntry[]) => setFields((current) => ({ ...current, entries: next }));
  const updateEntry = (id: string, change: (entry: SetEntry) => SetEntry) =>
    setFields((current) => ({
      ...current,
      entries: current.entries.map((entry) => (entry.id === id ? change(entry) : entry)),
    }));
  const reorder = useDragReorder<SetEntry, HTMLOListElement>(entries, setEntries);
  const rowButton = (id: string | undefined, selector: string) =>
    id === undefined ? null : reorder.listRef.current?.querySelector<HTMLElement>(`[data-drag-id="${CSS.escape(id)}"] ${selector}`);
  /** The row's pencil once it is drawn as a plain row again. */
  const focusRowEdit = (id: string) => focusAfterRender(() => rowButton(id, '.edit-btn'));

  useEffect(() => {
    nameRef.current?.focus();
    if (mode === 'copy') nameRef.current?.select();
  }, []);

  const editedEntry = entries.find((entry) => entry.id === editingId);
  const namelessInPlace = editedEntry !== undefined && editedEntry.name.trim() === '';
  const savable = canSaveSet(fields, draft, editingId);
  const blockLabel = translate('customSets.blockLabel');

  const focusDraftName = () => requestAnimationFrame(() => draftNameRef.current?.focus());

  const addDraft = () => {
    const entry = entryFromDraft(draft, makeId('ex'));
    if (!entry) return;
    setEntries([...entries, entry]);
    setDraft(EMPTY_DRAFT);
    draftNameRef.current?.focus();
  };
  const onDraftKey = (event: JSX.TargetedKeyboardEvent<HTMLInputElement>) => {
    if (event.key !== 'Enter') return;
    // Enter here adds the exercise and never submits the set.
    event.preventDefault();
    addDraft();
  };

  const closeBrowser = () => {
    setBrowserOpen(false);
    focusDraftName();
  };
  const onPick = (picked: PickedExercise) => {
    setDraft(draftFromPick(picked));
    closeBrowser();
  };

  const removeEntry = (id: string) => {
    const index = entries.findIndex((entry) => entry.id === id);
    const rest = entries.filter((entry) => entry.id !== id);
    setEntries(rest);
    if (editingId === id) setEditingId(null);
    // The row that takes its place, else the one above, else the field that adds one.
    const next = rest[Math.min(index, rest.length - 1)]?.id;
    focusAfterRender(() => rowButton(next, '.remove-btn') ?? draftNameRef.current);
  };
  const editEntry = (entry: SetEntry) => {
    const target = rowEditTarget(entry, userExercises, findExerciseById);
    if (target.kind === 'inPlace') {
      editingBefore.current = entry;
      setEditingId(entry.id);
    } else setRowEditor({ rowId: entry.id, source: target });
  };
  const finishInPlace = (id: string) => {
    setEditingId(null);
    focusRowEdit(id);
  };
  const cancelInPlace = (id: string) => {
    const before = editingBefore.current;
    if (before?.id === id) updateEntry(id, () => before);
    finishInPlace(id);
  };
  const openFullDescription = (entry: SetEntry) =>
    setRowEditor({
      rowId: entry.id,
      source: { kind: 'new', prefill: { name: entry.name.trim(), short: entry.description.trim() } },
    });
  const onRowExerciseSaved = (exercise: UserExercise) => {
    if (!rowEditor) return;
    const { rowId } = rowEditor;
    updateEntry(rowId, () => entryFromUserExercise(rowId, exercise));
    setRowEditor(null);
    if (editingId === rowId) finishInPlace(rowId);
  };
  const onRowExerciseDeleted = () => {
    if (!rowEditor) return;
    updateEntry(rowEditor.rowId, entryWithoutUserExercise);
    setRowEditor(null);
  };

  // Escape and the backdrop are easy to press by accident: typed work is not dropped without asking.
  const dismiss = () => {
    // A question up is the one thing Escape closes.
    if (question === 'discard') withdrawQuestion(() => nameRef.current);
    else if (question === 'delete') withdrawQuestion(() => deleteRef.current);
    else if (isSetChanged(fields, opening, draft)) setQuestion('discard');
    else onClose();
  };
  const withdrawQuestion = (asker: () => HTMLElement | null | undefined) => {
    setQuestion(null);
    focusAfterRender(asker);
  };

  const onSubmit = (event: Event) => {
    event.preventDefault();
    if (!savable) return;
    onSave(
      savedSet({
        mode,
        initial: initialSet,
        fields,
        draft,
        now: isoTime(),
        newSetId: () => makeId('set'),
        newEntryId: () => makeId('ex'),
      }),
    );
  };

  return (
    <ModalDialog class="modal" labelledBy={ids.title} onClose={dismiss} restoreFocus fallbackFocus={fallbackFocus}>
      <form class="modal-body" onSubmit={onSubmit} noValidate>
        <DialogHeader
          titleId={ids.title}
          title={translate(`customSets.title_${mode}`)}
          subtitle={translate(`customSets.subtitle_${mode}`)}
          closeLabel={translate('customSets.close')}
          onClose={onClose}
        />
        <div class="modal-scroll">
          <NameField
            inputRef={nameRef}
            id={ids.name}
            label={translate('customSets.name')}
            maxLength={SET_TEXT_LIMITS.name}
            placeholder={translate('customSets.namePlaceholder')}
            value={fields.name}
            onInput={(name) => setFields((current) => ({ ...current, name }))}
          />
          <div class="field">
            <label class="field-label" for={ids.description}>
              {translate('customSets.description')} <span class="optional">{translate('customSets.optional')}</span>
            </label>
            <AutosizeTextArea
              id={ids.description}
              class="input"
              rows={2}
              maxLength={SET_TEXT_LIMITS.description}
              placeholder={translate('customSets.descriptionPlaceholder')}
              value={fields.description}
              onInput={(event) => {
                const description = event.currentTarget.value;
                setFields((current) => ({ ...current, description }));
              }}
            />
          </div>
          <ColorSwatches value={fields.color} onChoose={(color) => setFields((current) => ({ ...current, color }))} />
          <div class="field">
            <SegmentedChoice
              label={translate('customSets.perBreak')}
              labelClass="field-label"
              variant="set-per-break"
              options={PER_BREAK_CHOICES.map((count) => ({ value: count, caption: String(count) }))}
              value={fields.perBreak}
              onChoose={(perBreak) => setFields((current) => ({ ...current, perBreak }))}
            />
            <p class="field-hint">{translate('customSets.perBreakHelp')}</p>
          </div>
          <h3 class="section-title modal-section">
            {translate('customSets.exercises')}
            {entries.length > 0 && <> <span class="count-pill">{entries.length}</span></>}
          </h3>
          {entries.length > 0 && (
            <ol class={entryListClass(fields.perBreak)} ref={reorder.listRef}>
              {entries.map((entry, index) =>
                entry.id === editingId ? (
                  <InPlaceRow
                    key={entry.id}
                    entry={entry}
                    number={index + 1}
                    blockLabel={blockLabel}
                    rowProps={reorder.rowProps(entry.id)}
                    onRemove={() => removeEntry(entry.id)}
                    onChange={(patch) => updateEntry(entry.id, (current) => ({ ...current, ...patch }))}
                    onFullDescription={() => openFullDescription(entry)}
                    onDone={() => finishInPlace(entry.id)}
                    onCancel={() => cancelInPlace(entry.id)}
                  />
                ) : (
                  <SetEntryRow
                    key={entry.id}
                    entry={entry}
                    number={index + 1}
                    blockLabel={blockLabel}
                    rowProps={reorder.rowProps(entry.id)}
                    dragging={reorder.draggingId === entry.id}
                    editDisabled={namelessInPlace}
                    handleProps={reorder.handleProps(entry.id)}
                    onEdit={() => editEntry(entry)}
                    onRemove={() => removeEntry(entry.id)}
                  />
                ),
              )}
            </ol>
          )}
          <div class="exercise-draft">
            <div class="draft-head">
              <label class="field-label" for={ids.draftName}>
                {translate('customSets.exerciseName', { n: entries.length + 1 })}
              </label>
              <button type="button" class="btn btn-link btn-small" onClick={() => setBrowserOpen(true)}>
                {translate('catalog.open')}
              </button>
            </div>
            <input
              ref={draftNameRef}
              id={ids.draftName}
              class="input"
              type="text"
              autoComplete="off"
              maxLength={SET_TEXT_LIMITS.entryName}
              placeholder={translate('customSets.exerciseNamePlaceholder')}
              value={draft.name}
              onInput={(event) => {
                const name = event.currentTarget.value;
                setDraft((current) => draftWithName(current, name));
              }}
              onKeyDown={onDraftKey}
            />
            <div class="field">
              <label class="field-label" for={ids.draftDescription}>
                {translate('customSets.exerciseDescription')}{' '}
                <span class="optional">{translate('customSets.optional')}</span>
              </label>
              <AutosizeTextArea
                id={ids.draftDescription}
                class="input"
                rows={2}
                maxLength={SET_TEXT_LIMITS.entryDescription}
                placeholder={translate('customSets.exerciseDescriptionPlaceholder')}
                value={draft.description}
                onInput={(event) => {
                  const description = event.currentTarget.value;
                  setDraft((current) => ({ ...current, description }));
                }}
              />
            </div>
            <button type="button" class="btn btn-soft btn-block" disabled={draft.name.trim() === ''} onClick={addDraft}>
              {`+ ${translate('customSets.addExercise')}`}
            </button>
          </div>
        </div>
        <footer class="modal-footer">
          {question === 'delete' && onDelete ? (
            <ConfirmRow
              question={translate('customSets.deleteConfirm')}
              focusIndex={1}
              answers={[
                { caption: translate('customSets.deleteYes'), look: 'btn-danger', onClick: onDelete },
                { caption: translate('customSets.deleteNo'), look: 'btn-link', onClick: () => withdrawQuestion(() => deleteRef.current) },
              ]}
            />
          ) : question === 'discard' ? (
            <ConfirmRow
              question={translate('customSets.discardConfirm')}
              focusIndex={1}
              answers={[
                { caption: translate('customSets.discardYes'), look: 'btn-danger', onClick: onClose },
                { caption: translate('customSets.discardNo'), look: 'btn-link', onClick: () => withdrawQuestion(() => nameRef.current) },
              ]}
            />
          ) : (
            <>
              {mode === 'edit' && onDelete && (
                <button ref={deleteRef} type="button" class="btn btn-link danger delete-set" onClick={() => setQuestion('delete')}>
                  {translate('customSets.delete')}
                </button>
              )}
              {!savable && <p class="modal-hint">{translate('customSets.saveHint')}</p>}
              <button type="button" class="btn btn-link" onClick={onClose}>
                {translate('customSets.cancel')}
              </button>
              <button type="submit" class="btn btn-primary" disabled={!savable}>
                {translate(mode === 'edit' ? 'customSets.saveChanges' : 'customSets.save')}
              </button>
            </>
          )}
        </footer>
      </form>
      {browserOpen && (
        <CatalogBrowser figure={figure} onPick={onPick} onClose={closeBrowser} ExerciseDetail={ExerciseDetail} store={store} />
      )}
      {rowEditor && (
        <ExerciseEditor
          source={rowEditor.source}
          figure={figure}
          onSaved={onRowExerciseSaved}
          onDeleted={onRowExerciseDeleted}
          onClose={() => setRowEditor(null)}
          store={store}
        />
      )}
    </ModalDialog>
  );
}
