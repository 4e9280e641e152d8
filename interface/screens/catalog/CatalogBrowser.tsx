import { useEffect, useId, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { CATALOG } from '../../catalog/records';
import { MuscleFigure } from '../../catalog/figure/MuscleFigure';
import { currentLanguage, translate } from '../../store/i18n';
import type { Figure, UserExercise } from '../../store/records';
import { useLanguage } from '../../store/useLanguage';
import { userExerciseStore, useUserExercises, type UserExerciseStore } from '../../store/userExercises';
import {
  browserItems,
  emptyListKey,
  filterItems,
  filtersInEffect,
  NO_FILTERS,
  pickedExercise,
  shownItem,
  toggleChip,
  type BrowserFilters,
  type BrowserItem,
  type FilterGroup,
  type PickedExercise,
} from './browserList';
import { DialogHeader } from '../common/DialogHeader';
import { ModalDialog } from '../common/ModalDialog';
import { useFocusAfterRender } from '../common/useFocusAfterRender';
import { FilterChips } from './FilterChips';
import type { ExerciseDetailView } from './exerciseDetailProps';
import { ExerciseEditor } from './ExerciseEditor';
import type { ExerciseEditorSource } from './exerciseEditorRules';

export interface CatalogBrowserProps {
  figure: Figure;
  /** Receives the exercise taken; the browser stays open until its opener closes it. */
  onPick: (picked: PickedExercise) => void;
  onClose: () => void;
  /** Draws the selected exercise in the card. */
  ExerciseDetail: ExerciseDetailView;
  store?: UserExerciseStore;
}

function editorSourceOf(item: BrowserItem): ExerciseEditorSource {
  return item.own ? { kind: 'own', exercise: item.exercise } : { kind: 'catalog', exercise: item.exercise };
}

/** The user's exercises and the built-in catalog, searchable and filtered, with a card for the selected one. */
export function CatalogBrowser({ figure, onPick, onClose, ExerciseDetail, store = userExerciseStore }: CatalogBrowserProps) {
  const language = useLanguage();
  const userExercises = useUserExercises(store);
  const [filters, setFilters] = useState<BrowserFilters>(NO_FILTERS);
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [cardShown, setCardShown] = useState(false);
  const [editorSource, setEditorSource] = useState<ExerciseEditorSource | null>(null);
  const searchRef = useRef<HTMLInputElement>(null);
  const listRef = useRef<HTMLDivElement>(null);
  const cardScrollRef = useRef<HTMLDivElement>(null);
  const ids = { title: useId(), detailTitle: useId(), search: useId() };
  const focusAfterRender = useFocusAfterRender();

  // Before the first paint, so nothing typed at once can land in another field.
  useLayoutEffect(() => searchRef.current?.focus(), []);

  const items = useMemo(() => browserItems(userExercises, CATALOG, currentLanguage()), [userExercises, language]);
  const kept = useMemo(() => filterItems(items, filters), [items, filters]);
  const selected = shownItem(kept, selectedId);
  // In a narrow window the card stands in place of the list; with nothing to show, the list stays.
  const showCard = cardShown && selected !== undefined;
  const listRow = () => listRef.current?.querySelector<HTMLElement>('.picker-item.active') ?? searchRef.current;
  /** After the card or the list is hidden, the focus goes to what is on screen. */
  const keepFocusShown = (target: () => HTMLElement | null | undefined) =>
    focusAfterRender(() => {
      const focused = document.activeElement;
      return focused instanceof HTMLElement && focused.getClientRects().length === 0 ? target() : null;
    });

  const update = (patch: Partial<BrowserFilters>) => setFilters((current) => ({ ...current, ...patch }));
  const toggle = (group: FilterGroup, key: string) =>
    setFilters((current) => ({ ...current, [group]: toggleChip<string>(current[group], key) }));
  const take = (item: BrowserItem) => onPick(pickedExercise(item));

  const onSaved = (exercise: UserExercise) => {
    setEditorSource(null);
    setSelectedId(exercise.id);
  };
  const onDeleted = () => {
    setEditorSource(null);
    setSelectedId(null);
    setCardShown(false);
  };
  const backToList = () => {
    setCardShown(false);
    keepFocusShown(listRow);
  };

  return (
    <ModalDialog class="modal catalog" labelledBy={ids.title} onClose={onClose}>
      <DialogHeader
        class="catalog-header"
        titleId={ids.title}
        title={translate('catalog.title')}
        subtitle={translate('catalog.found', { count: kept.length })}
        liveSubtitle
        closeLabel={translate('catalog.close')}
        onClose={onClose}
      />
      <div class={showCard ? 'catalog-body show-card' : 'catalog-body'}>
        <div class="catalog-side">
          <input
            ref={searchRef}
            id={ids.search}
            class="input"
            type="search"
            autoComplete="off"
            placeholder={translate('catalog.search')}
            aria-label={translate('catalog.search')}
            value={filters.query}
            onInput={(event) => update({ query: event.currentTarget.value })}
          />
          <div class="catalog-own">
            <button
              type="button"
              class={filters.mineOnly ? 'picker-chip active' : 'picker-chip'}
              aria-pressed={filters.mineOnly}
              onClick={() => update({ mineOnly: !filters.mineOnly })}
            >
              {translate('catalog.mine')}
              {userExercises.length > 0 && <span class="chip-count">{userExercises.length}</span>}
            </button>
            <button type="button" class="btn btn-soft btn-small" onClick={() => setEditorSource({ kind: 'new' })}>
              {`+ ${translate('catalog.new')}`}
            </button>
          </div>
          <FilterChips selected={filters} onToggle={toggle} />
          {filtersInEffect(filters) && (
            <button
              type="button"
              class="btn btn-link btn-small catalog-reset"
              onClick={() => setFilters(NO_FILTERS)}
            >
              {translate('catalog.reset')}
            </button>
          )}
          {kept.length > 0 ? (
            <div class="catalog-list" ref={listRef}>
              {kept.map((item) => (
                <BrowserRow
                  key={item.id}
                  item={item}
                  figure={figure}
                  active={item === selected}
                  onSelect={() => {
                    setSelectedId(item.id);
                    setCardShown(true);
                    keepFocusShown(() => cardScrollRef.current);
                  }}
                  onTake={() => take(item)}
                />
              ))}
            </div>
          ) : (
            <p class="picker-empty">{translate(emptyListKey(filters, userExercises.length))}</p>
          )}
        </div>
        {selected && (
          <section class="catalog-card" aria-labelledby={ids.detailTitle}>
            <button type="button" class="btn btn-link btn-small catalog-back" onClick={backToList}>
              {`‹ ${translate('catalog.back')}`}
            </button>
            {/* Focusable so that the keyboard can scroll a long description. */}
            <div class="catalog-card-scroll" ref={cardScrollRef} tabIndex={0} role="region" aria-labelledby={ids.detailTitle}>
              <ExerciseDetail
                figure={figure}
                titleId={ids.detailTitle}
                exercise={selected.exercise}
                text={selected.text}
                own={selected.own}
              />
            </div>
            <footer class="catalog-card-footer">
              <button type="button" class="btn btn-soft" onClick={() => setEditorSource(editorSourceOf(selected))}>
                {translate('catalog.edit')}
              </button>
              <button type="button" class="btn btn-primary catalog-take" onClick={() => take(selected)}>
                {translate('catalog.take')}
              </button>
            </footer>
          </section>
        )}
      </div>
      {editorSource && (
        <ExerciseEditor
          source={editorSource}
          figure={figure}
          onSaved={onSaved}
          onDeleted={onDeleted}
          onClose={() => setEditorSource(null)}
          fallbackFocus={listRow}
          store={store}
        />
      )}
    </ModalDialog>
  );
}

interface BrowserRowProps {
  item: BrowserItem;
  figure: Figure;
  active: boolean;
  onSelect: () => void;
  onTake: () => void;
}

function BrowserRow({ item, figure, active, onSelect, onTake }: BrowserRowProps) {
  // The same figure element on every render lets the view skip it: the list redraws on each keystroke.
  const icon = useMemo(
    () => <MuscleFigure spec={item.muscles} figure={figure} crop class="exercise-icon" />,
    [item.muscles, figure],
  );
  return (
    <button
      type="button"
      class={active ? 'picker-item active' : 'picker-item'}
      aria-current={active ? 'true' : undefined}
      onClick={onSelect}
      onDblClick={onTake}
    >
      {icon}
      <span class="draft-text">
        <span class="draft-name">
          {item.text.name}
          {item.own && <> <span class="own-mark">{translate('catalog.ownTag')}</span></>}
        </span>
        {item.text.short && <span class="draft-desc">{item.text.short}</span>}
      </span>
    </button>
  );
}
