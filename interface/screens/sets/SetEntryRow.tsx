import type { JSX } from 'preact';
import { useId, useLayoutEffect, useRef } from 'preact/hooks';
import { translate } from '../../store/i18n';
import type { SetEntry } from '../../store/records';
import { AutosizeTextArea } from '../common/AutosizeTextArea';
import type { DragHandleProps, DragRowProps } from './DragReorder';
import { GripIcon, PencilIcon } from '../common/icons';
import { SET_TEXT_LIMITS } from './setEditorRules';

interface RowBase {
  entry: SetEntry;
  /** Position from 1. */
  number: number;
  /** The list's label word, set on every row for the block labels. */
  blockLabel: string;
  rowProps: DragRowProps;
  onRemove: () => void;
}

export interface SetEntryRowProps extends RowBase {
  dragging: boolean;
  editDisabled: boolean;
  handleProps: DragHandleProps;
  onEdit: () => void;
}

/** One exercise of the set: handle, number, texts, edit and remove. */
export function SetEntryRow({ entry, number, blockLabel, rowProps, dragging, editDisabled, handleProps, onEdit, onRemove }: SetEntryRowProps) {
  const name = entry.name;
  return (
    <li class={dragging ? 'draft-item dragging' : 'draft-item'} data-block-label={blockLabel} {...rowProps}>
      <button
        type="button"
        class="drag-handle"
        aria-label={translate('customSets.reorder', { name })}
        data-tip={translate('customSets.reorderTip')}
        style={{ touchAction: 'none' }}
        {...handleProps}
      >
        <GripIcon />
      </button>
      <span class="draft-num">{number}</span>
      <div class="draft-text">
        <span class="draft-name">{name}</span>
        {entry.description && <span class="draft-desc">{entry.description}</span>}
      </div>
      <button
        type="button"
        class="icon-btn row-btn edit-btn"
        aria-label={translate('customSets.editExercise', { name })}
        data-tip={translate('customSets.edit')}
        disabled={editDisabled}
        onClick={onEdit}
      >
        <PencilIcon />
      </button>
      <button
        type="button"
        class="icon-btn row-btn remove-btn"
        aria-label={translate('customSets.remove', { name })}
        data-tip={translate('customSets.removeShort')}
        onClick={onRemove}
      >
        ×
      </button>
    </li>
  );
}

export interface InPlaceRowProps extends RowBase {
  onChange: (patch: Pick<SetEntry, 'name'> | Pick<SetEntry, 'description'>) => void;
  onFullDescription: () => void;
  onDone: () => void;
  /** Escape: the row as it was before this edit. */
  onCancel: () => void;
}

/** A row edited where it stands; every change is written into the row at once. */
export function InPlaceRow({ entry, number, blockLabel, rowProps, onRemove, onChange, onFullDescription, onDone, onCancel }: InPlaceRowProps) {
  const nameRef = useRef<HTMLInputElement>(null);
  const descriptionId = useId();
  // Before the first paint, so nothing typed at once can land in another field.
  useLayoutEffect(() => nameRef.current?.focus(), []);
  const named = entry.name.trim() !== '';

  // Escape in any of the row's fields ends this edit only; the dialog stays open.
  const onRowKey = (event: JSX.TargetedKeyboardEvent<HTMLElement>) => {
    if (event.key !== 'Escape' || event.defaultPrevented) return;
    event.preventDefault();
    event.stopPropagation();
    onCancel();
  };

  const onNameKey = (event: JSX.TargetedKeyboardEvent<HTMLInputElement>) => {
    if (event.key !== 'Enter') return;
    // Enter here never submits the set.
    event.preventDefault();
    if (named) onDone();
  };

  return (
    <li class="draft-item editing" data-block-label={blockLabel} {...rowProps} onKeyDown={onRowKey}>
      <span class="draft-num">{number}</span>
      <div class="draft-fields">
        <input
          ref={nameRef}
          class="input"
          type="text"
          autoComplete="off"
          aria-label={translate('customSets.exerciseName', { n: number })}
          placeholder={translate('customSets.exerciseNamePlaceholder')}
          maxLength={SET_TEXT_LIMITS.entryName}
          value={entry.name}
          onInput={(event) => onChange({ name: event.currentTarget.value })}
          onKeyDown={onNameKey}
        />
        <label class="field-label" for={descriptionId}>
          {translate('customSets.exerciseDescription')}
        </label>
        <AutosizeTextArea
          id={descriptionId}
          class="input"
          rows={2}
          maxLength={SET_TEXT_LIMITS.entryDescription}
          placeholder={translate('customSets.exerciseDescriptionPlaceholder')}
          value={entry.description}
          onInput={(event) => onChange({ description: event.currentTarget.value })}
        />
        <div class="draft-edit-actions">
          <button type="button" class="btn btn-link btn-small danger" onClick={onRemove}>
            {translate('customSets.removeShort')}
          </button>
          <button type="button" class="btn btn-link btn-small draft-full" onClick={onFullDescription}>
            {translate('customSets.fullDescription')}
          </button>
          <button type="button" class="btn btn-soft btn-small" disabled={!named} onClick={onDone}>
            {translate('customSets.doneEditing')}
          </button>
        </div>
      </div>
    </li>
  );
}
