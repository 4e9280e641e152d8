// The drop-down list of exercise sets at the top of the sidebar: the create
// row, the presets and the user's own sets, with edit and copy actions.
import type { JSX } from 'preact';
import { useEffect, useId, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { translate } from '../../store/i18n';
import { ChevronIcon, CopyIcon, PencilIcon } from '../common/icons';
import { chooseOutcome, chooserRowIds, listKeyAction, openingIndex, shownOption } from './setChooserRules';
import type { SetOption } from './setOptions';

export interface SetChooserProps {
  groupId: string;
  presets: readonly SetOption[];
  own: readonly SetOption[];
  onChange: (id: string) => void;
  onCreate: () => void;
  onEdit: (id: string) => void;
  onCopy: (id: string) => void;
}

function Dot({ option }: { option: SetOption }) {
  return (
    <span class="select-option-icon">
      <span class={`set-dot set-${option.color}`} />
    </span>
  );
}

function actionLabel(key: 'customSets.edit' | 'customSets.copy', option: SetOption): string {
  return `${translate(key)}: ${option.label}`;
}

export function SetChooser({ groupId, presets, own, onChange, onCreate, onEdit, onCopy }: SetChooserProps) {
  const [open, setOpen] = useState(false);
  const [active, setActive] = useState(0);
  const rootRef = useRef<HTMLDivElement>(null);
  const buttonRef = useRef<HTMLButtonElement>(null);
  const listRef = useRef<HTMLUListElement>(null);
  const baseId = useId();
  const headingId = `${baseId}-title`;
  const valueId = `${baseId}-value`;
  const rowId = (index: number) => `${baseId}-row-${index}`;

  const rowIds = chooserRowIds(presets, own);
  const shown = shownOption(groupId, presets, own);

  const openList = () => {
    setActive(openingIndex(rowIds, groupId));
    setOpen(true);
  };
  const closeList = (refocus: boolean) => {
    setOpen(false);
    if (refocus) buttonRef.current?.focus();
  };
  const choose = (index: number) => {
    closeList(true);
    const outcome = chooseOutcome(rowIds, index, groupId);
    if (outcome.kind === 'create') onCreate();
    else if (outcome.kind === 'change') onChange(outcome.id);
  };

  useLayoutEffect(() => {
    if (open) listRef.current?.focus();
  }, [open]);

  useLayoutEffect(() => {
    if (!open) return;
    listRef.current?.querySelector(`[data-index="${active}"]`)?.scrollIntoView?.({ block: 'nearest' });
  }, [open, active]);

  // A press anywhere outside closes the list.
  useEffect(() => {
    if (!open) return;
    const onPointerDown = (event: PointerEvent) => {
      if (!(event.target instanceof Node) || !rootRef.current?.contains(event.target)) setOpen(false);
    };
    document.addEventListener('pointerdown', onPointerDown, true);
    return () => document.removeEventListener('pointerdown', onPointerDown, true);
  }, [open]);

  const onButtonKeyDown = (event: JSX.TargetedKeyboardEvent<HTMLButtonElement>) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    event.preventDefault();
    openList();
  };

  const onListKeyDown = (event: JSX.TargetedKeyboardEvent<HTMLUListElement>) => {
    const action = listKeyAction(event.key, active, rowIds.length);
    if (!action) return;
    if (action.kind === 'leave') {
      closeList(false);
      return;
    }
    event.preventDefault();
    // One Escape closes one thing: the popover or dialog behind the list stays open.
    if (action.kind === 'close') event.stopPropagation();
    if (action.kind === 'move') setActive(action.index);
    else if (action.kind === 'choose') choose(active);
    else closeList(true);
  };

  const act = (event: Event, run: (id: string) => void, id: string) => {
    // The row's own click would choose it.
    event.stopPropagation();
    closeList(true);
    run(id);
  };

  // The head's actions close the list first; the focus stays on them for the editor to give back.
  const headAction = (run: (id: string) => void, id: string) => {
    setOpen(false);
    run(id);
  };

  // The row is the box that shows active and selected; the option inside it is what
  // assistive technology sees, so the row's action buttons are not inside an option.
  const rowClass = (index: number, selected: boolean, extra?: string) =>
    ['select-option', extra, index === active && 'active', selected && 'selected'].filter(Boolean).join(' ');

  const row = (option: SetOption, index: number, isOwn: boolean) => {
    const current = option.id === groupId;
    return (
      <li
        key={option.id}
        class={rowClass(index, current)}
        data-index={index}
        role="presentation"
        onMouseMove={() => index !== active && setActive(index)}
        onClick={() => choose(index)}
      >
        <span id={rowId(index)} class="select-option-body" role="option" aria-selected={current}>
          <Dot option={option} />
          <span class="select-option-text">
            <span class="select-option-label">{option.label}</span>
            {option.hint && <span class="select-option-hint">{option.hint}</span>}
          </span>
          {current && (
            <span class="select-check" aria-hidden="true">
              ✓
            </span>
          )}
        </span>
        {/* A pointer shortcut beside the option: the same actions stand in the chooser's head for the keyboard. */}
        <span class="select-actions" aria-hidden="true">
          {isOwn && (
            <button
              type="button"
              class="row-action"
              tabIndex={-1}
              aria-label={actionLabel('customSets.edit', option)}
              data-tip={translate('customSets.edit')}
              onClick={(event) => act(event, onEdit, option.id)}
            >
              <PencilIcon size={15} />
            </button>
          )}
          <button
            type="button"
            class="row-action"
            tabIndex={-1}
            aria-label={actionLabel('customSets.copy', option)}
            data-tip={translate('customSets.copy')}
            onClick={(event) => act(event, onCopy, option.id)}
          >
            <CopyIcon size={15} />
          </button>
        </span>
      </li>
    );
  };

  return (
    <div class="group-select" ref={rootRef}>
      <div class="group-select-head">
        <h2 class="section-title" id={headingId}>
          {translate('groups.label')}
        </h2>
        <div class="set-actions">
          {shown.own && (
            <button
              type="button"
              class="set-action"
              aria-label={actionLabel('customSets.edit', shown.option)}
              data-tip={translate('customSets.edit')}
              onClick={() => headAction(onEdit, shown.option.id)}
            >
              <PencilIcon />
            </button>
          )}
          <button
            type="button"
            class="set-action"
            aria-label={actionLabel('customSets.copy', shown.option)}
            data-tip={translate('customSets.copy')}
            onClick={() => headAction(onCopy, shown.option.id)}
          >
            <CopyIcon />
          </button>
        </div>
      </div>
      <button
        ref={buttonRef}
        type="button"
        class={open ? 'select-button open' : 'select-button'}
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-labelledby={`${headingId} ${valueId}`}
        onClick={() => (open ? closeList(false) : openList())}
        onKeyDown={onButtonKeyDown}
      >
        <Dot option={shown.option} />
        <span class="select-value" id={valueId}>
          {shown.option.label}
        </span>
        <span class="select-chevron">
          <ChevronIcon />
        </span>
      </button>
      {open && (
        <ul
          ref={listRef}
          class="select-list"
          role="listbox"
          tabIndex={-1}
          aria-labelledby={headingId}
          aria-activedescendant={rowId(active)}
          onKeyDown={onListKeyDown}
        >
          <li
            class={rowClass(0, false, 'select-create')}
            data-index={0}
            role="presentation"
            onMouseMove={() => active !== 0 && setActive(0)}
            onClick={() => choose(0)}
          >
            <span id={rowId(0)} class="select-option-body" role="option" aria-selected={false}>
              <span class="select-option-icon" aria-hidden="true">
                +
              </span>
              <span class="select-option-text">
                <span class="select-option-label">{translate('customSets.create')}</span>
              </span>
            </span>
          </li>
          <li class="select-divider" role="presentation" aria-hidden="true" />
          {presets.map((option, i) => row(option, i + 1, false))}
          {own.length > 0 && (
            <li class="select-group-title" role="presentation" aria-hidden="true">
              {translate('customSets.mine')}
            </li>
          )}
          {own.map((option, i) => row(option, presets.length + 1 + i, true))}
        </ul>
      )}
    </div>
  );
}
