// The dialogs with the classes their views give them: the set editor, the exercise
// information dialog, the catalog browser and the exercise editor.

import type { ComponentChildren } from 'preact';
import { useEffect, useRef } from 'preact/hooks';
import { resolvedLanguage, translate } from '../../store/i18n';
import { BODY_AREAS, EQUIPMENT_KEYS, EXERCISE_KINDS, textFor } from '../../catalog';
import { CATALOG } from '../../catalog/records';
import { SET_COLORS as SET_COLOR_KEYS } from '../../store/records';
import { BACK_DAY_IDS, sample, type SampleExercise } from './sample';
import { Figure, GripIcon, PencilIcon } from './parts';

export type DialogName = 'set-editor' | 'info' | 'catalog' | 'catalog-card' | 'exercise-editor';

/** A native dialog opened as a modal once it is on the page. */
function Modal({ class: className, labelledBy, children }: { class: string; labelledBy: string; children: ComponentChildren }) {
  const ref = useRef<HTMLDialogElement>(null);
  useEffect(() => {
    ref.current?.showModal();
  }, []);
  return (
    <dialog ref={ref} class={className} aria-labelledby={labelledBy}>
      {children}
    </dialog>
  );
}

function Header({ id, title, subtitle, closeLabel }: { id: string; title: string; subtitle?: string; closeLabel: string }) {
  return (
    <header class="modal-header">
      <h2 id={id}>{title}</h2>
      {subtitle && <p class="modal-subtitle">{subtitle}</p>}
      <button type="button" class="icon-btn close-btn" aria-label={closeLabel}>
        ×
      </button>
    </header>
  );
}

function SetEditor() {
  const entries = BACK_DAY_IDS.concat(['neck_rolls']).map(sample);
  return (
    <Modal class="modal" labelledBy="set-editor-title">
      <form class="modal-body" method="dialog">
        <Header
          id="set-editor-title"
          title={translate('customSets.title_copy')}
          subtitle={translate('customSets.subtitle_copy')}
          closeLabel={translate('customSets.close')}
        />
        <div class="modal-scroll">
          <label class="field">
            <span class="field-label">{translate('customSets.name')}</span>
            <input class="input" value={translate('customSets.copyName', { name: translate('groups.back_day') })} />
          </label>
          <label class="field">
            <span class="field-label">
              {translate('customSets.description')}
              <span class="optional">{translate('customSets.optional')}</span>
            </span>
            <textarea class="input" rows={2} placeholder={translate('customSets.descriptionPlaceholder')} />
          </label>
          <div class="field">
            <span class="field-label">{translate('customSets.color')}</span>
            <div class="set-colors" role="radiogroup">
              {SET_COLOR_KEYS.map((key) => (
                <button
                  key={key}
                  type="button"
                  role="radio"
                  aria-checked={key === 'teal'}
                  class={key === 'teal' ? `color-swatch set-${key} active` : `color-swatch set-${key}`}
                  aria-label={translate(`setColors.${key}`)}
                />
              ))}
            </div>
          </div>
          <div class="field">
            <span class="field-label">{translate('customSets.perBreak')}</span>
            <div class="segmented set-per-break" role="group">
              {[1, 2, 3, 4].map((n) => (
                <button key={n} type="button" class={n === 3 ? 'active' : undefined} aria-pressed={n === 3}>
                  {n}
                </button>
              ))}
            </div>
            <p class="field-hint">{translate('customSets.perBreakHelp')}</p>
          </div>
          <h3 class="section-title modal-section">
            {translate('customSets.exercises')} <span class="count-pill">{entries.length}</span>
          </h3>
          <ol class="draft-list in-blocks blocks-3">
            {entries.map((entry, i) => (
              <DraftItem key={entry.id} entry={entry} n={i + 1} editing={i === 4} dragging={i === 1} />
            ))}
          </ol>
          <div class="exercise-draft">
            <div class="draft-head">
              <span class="field-label">{translate('customSets.exerciseName', { n: entries.length + 1 })}</span>
              <button type="button" class="btn btn-soft btn-small">
                {translate('catalog.open')}
              </button>
            </div>
            <input class="input" placeholder={translate('customSets.exerciseNamePlaceholder')} />
            <label class="field">
              <span class="field-label">
                {translate('customSets.exerciseDescription')}
                <span class="optional">{translate('customSets.optional')}</span>
              </span>
              <textarea class="input" rows={2} placeholder={translate('customSets.exerciseDescriptionPlaceholder')} />
            </label>
            <button type="button" class="btn btn-soft btn-block" disabled>
              + {translate('customSets.addExercise')}
            </button>
          </div>
        </div>
        <footer class="modal-footer">
          <button type="button" class="btn btn-link">
            {translate('customSets.cancel')}
          </button>
          <button type="submit" class="btn btn-primary">
            {translate('customSets.save')}
          </button>
        </footer>
      </form>
    </Modal>
  );
}

function DraftItem({ entry, n, editing, dragging }: { entry: SampleExercise; n: number; editing: boolean; dragging: boolean }) {
  const classes = ['draft-item', editing ? 'editing' : '', dragging ? 'dragging' : ''].filter(Boolean).join(' ');
  const label = translate('customSets.blockLabel');
  if (editing) {
    return (
      <li class={classes} data-drag-id={entry.id} data-block-label={label}>
        <span class="draft-num">{n}</span>
        <div class="draft-fields">
          <input class="input" aria-label={translate('customSets.exerciseName', { n })} value={entry.name} />
          <textarea class="input" rows={2} aria-label={translate('customSets.exerciseDescription')} value={entry.short} />
          <div class="draft-edit-actions">
            <button type="button" class="btn btn-link danger btn-small">
              {translate('customSets.removeShort')}
            </button>
            <button type="button" class="btn btn-soft btn-small draft-full">
              {translate('customSets.fullDescription')}
            </button>
            <button type="button" class="btn btn-primary btn-small">
              {translate('customSets.doneEditing')}
            </button>
          </div>
        </div>
      </li>
    );
  }
  return (
    <li class={classes} data-drag-id={entry.id} data-block-label={label}>
      <button
        type="button"
        class="drag-handle"
        aria-label={translate('customSets.reorder', { name: entry.name })}
        data-tip={translate('customSets.reorderTip')}
      >
        <GripIcon />
      </button>
      <span class="draft-num">{n}</span>
      <span class="draft-text">
        <span class="draft-name">{entry.name}</span>
        {entry.short && <span class="draft-desc">{entry.short}</span>}
      </span>
      <button
        type="button"
        class="icon-btn row-btn"
        aria-label={translate('customSets.editExercise', { name: entry.name })}
        data-tip={translate('customSets.edit')}
        disabled={n === 3}
      >
        <PencilIcon />
      </button>
      <button
        type="button"
        class="icon-btn row-btn remove-btn"
        aria-label={translate('customSets.remove', { name: entry.name })}
        data-tip={translate('customSets.removeShort')}
      >
        ×
      </button>
    </li>
  );
}

export function Detail({ item, own, titleId }: { item: SampleExercise; own: boolean; titleId: string }) {
  const { text, exercise, spec } = item;
  const muscleGroups: [string, string[]][] = [
    [spec.type === 'stretch' ? 'catalog.stretches' : 'catalog.worksMain', (spec.main ?? []).map((m) => translate(`muscleNames.${m}`))],
    ['catalog.worksExtra', (spec.extra ?? []).map((m) => translate(`muscleNames.${m}`))],
    ['catalog.joints', (spec.joints ?? []).map((j) => translate(`jointNames.${j}`))],
  ];
  return (
    <div class="catalog-detail">
      <div class="catalog-hero">
        <div class="catalog-hero-icon">
          <Figure spec={spec} crop />
        </div>
        <h2 id={titleId}>{text.name}</h2>
        <p class="catalog-short">{text.short || translate('exerciseNoDescription')}</p>
        <ul class="catalog-tags">
          {own && <li class="catalog-tag own-tag">{translate('catalog.ownTag')}</li>}
          {exercise.kinds.map((k) => (
            <li key={k} class="catalog-tag">
              {translate(`catalog.kinds.${k}`)}
            </li>
          ))}
          {exercise.equipment.map((e) => (
            <li key={e} class="catalog-tag">
              {translate(`catalog.equipments.${e}`)}
            </li>
          ))}
        </ul>
      </div>
      <dl class="catalog-works">
        {muscleGroups
          .filter(([, names]) => names.length > 0)
          .map(([key, names]) => (
            <div key={key}>
              <dt>{translate(key)}</dt>
              <dd>
                {names.map((name) => (
                  <span key={name}>{name}</span>
                ))}
              </dd>
            </div>
          ))}
      </dl>
      {text.setup && (
        <section>
          <h3>{translate('catalog.setup')}</h3>
          <p>{text.setup}</p>
        </section>
      )}
      {text.steps.length > 0 && (
        <section>
          <h3>{translate('catalog.steps')}</h3>
          <ol>
            {text.steps.map((step) => (
              <li key={step}>{step}</li>
            ))}
          </ol>
        </section>
      )}
      {text.breathing && (
        <section>
          <h3>{translate('catalog.breathing')}</h3>
          <p>{text.breathing}</p>
        </section>
      )}
      {text.mistakes.length > 0 && (
        <section>
          <h3>{translate('catalog.mistakes')}</h3>
          <ul>
            {text.mistakes.map((m) => (
              <li key={m}>{m}</li>
            ))}
          </ul>
        </section>
      )}
    </div>
  );
}

function InfoDialog() {
  return (
    <Modal class="modal exercise-info" labelledBy="info-title">
      <div class="catalog-card-scroll">
        <Detail item={sample('standing_cat_cow')} own={false} titleId="info-title" />
      </div>
      <button type="button" class="icon-btn close-btn exercise-info-close" aria-label={translate('catalog.close')}>
        ×
      </button>
    </Modal>
  );
}

function Chips({ group, keys, labelKey, on }: { group: string; keys: readonly string[]; labelKey: string; on: string[] }) {
  return (
    <fieldset class="catalog-filter">
      <legend class="catalog-filter-label">{translate(`catalog.${group}`)}</legend>
      <div class="catalog-chips">
        {keys.map((key) => (
          <button key={key} type="button" class={on.includes(key) ? 'picker-chip active' : 'picker-chip'} aria-pressed={on.includes(key)}>
            {translate(`catalog.${labelKey}.${key}`)}
          </button>
        ))}
      </div>
    </fieldset>
  );
}

function CatalogDialog({ showCard }: { showCard: boolean }) {
  const language = resolvedLanguage();
  const items = CATALOG.filter((e) => e.areas.includes('back')).slice(0, 12);
  const selected = items[2];
  return (
    <Modal class="modal catalog" labelledBy="catalog-title">
      <header class="modal-header catalog-header">
        <h2 id="catalog-title">{translate('catalog.title')}</h2>
        <p class="modal-subtitle" aria-live="polite">
          {translate('catalog.found', { count: items.length })}
        </p>
        <button type="button" class="icon-btn close-btn" aria-label={translate('catalog.close')}>
          ×
        </button>
      </header>
      <div class={showCard ? 'catalog-body show-card' : 'catalog-body'}>
        <div class="catalog-side">
          <input class="input" type="search" placeholder={translate('catalog.search')} aria-label={translate('catalog.search')} />
          <div class="catalog-own">
            <button type="button" class="picker-chip" aria-pressed={false}>
              {translate('catalog.mine')} <span class="chip-count">2</span>
            </button>
            <button type="button" class="btn btn-soft btn-small">
              + {translate('catalog.new')}
            </button>
          </div>
          <Chips group="area" keys={BODY_AREAS} labelKey="areas" on={['back']} />
          <Chips group="kind" keys={EXERCISE_KINDS} labelKey="kinds" on={[]} />
          <Chips group="equipment" keys={EQUIPMENT_KEYS} labelKey="equipments" on={[]} />
          <button type="button" class="btn btn-link btn-small catalog-reset">
            {translate('catalog.reset')}
          </button>
          <ul class="catalog-list">
            {items.map((exercise, i) => {
              const text = textFor(exercise, language);
              return (
                <li key={exercise.id}>
                  <button type="button" class={exercise === selected ? 'picker-item active' : 'picker-item'} aria-current={exercise === selected}>
                    <span class="exercise-icon">
                      <Figure spec={exercise.muscles} crop />
                    </span>
                    <span class="draft-text">
                      <span class="draft-name">
                        {text.name}
                        {i === 0 && <span class="own-mark">{translate('catalog.ownTag')}</span>}
                      </span>
                      <span class="draft-desc">{text.short}</span>
                    </span>
                  </button>
                </li>
              );
            })}
          </ul>
        </div>
        <div class="catalog-card">
          <button type="button" class="btn btn-link btn-small catalog-back">
            ‹ {translate('catalog.back')}
          </button>
          <div class="catalog-card-scroll">
            <Detail item={sample(selected.id)} own={false} titleId="catalog-card-title" />
          </div>
          <div class="catalog-card-footer">
            <button type="button" class="btn btn-soft">
              {translate('catalog.edit')}
            </button>
            <button type="button" class="btn btn-primary catalog-take">
              {translate('catalog.take')}
            </button>
          </div>
        </div>
      </div>
    </Modal>
  );
}

function ExerciseEditor() {
  const item = sample('plank');
  return (
    <Modal class="modal exercise-editor" labelledBy="editor-title">
      <form class="modal-body" method="dialog">
        <Header
          id="editor-title"
          title={translate('exerciseEditor.title_copy')}
          subtitle={translate('exerciseEditor.subtitle_copy')}
          closeLabel={translate('catalog.close')}
        />
        <div class="modal-scroll">
          <p class="editor-notice">{translate('exerciseEditor.systemNotice')}</p>
          <div class="editor-head">
            <div class="editor-icon">
              <Figure spec={item.spec} crop />
            </div>
            <label class="field">
              <span class="field-label">{translate('exerciseEditor.name')}</span>
              <input class="input" value={item.name} />
            </label>
          </div>
          <label class="field">
            <span class="field-label">
              {translate('exerciseEditor.short')}
              <span class="optional">{translate('customSets.optional')}</span>
            </span>
            <textarea class="input" rows={2} value={item.short} />
          </label>
          <Chips group="area" keys={BODY_AREAS} labelKey="areas" on={item.exercise.areas} />
          <Chips group="kind" keys={EXERCISE_KINDS} labelKey="kinds" on={item.exercise.kinds} />
          <p class="editor-hint">{translate('exerciseEditor.iconHint')}</p>
          <h3 class="section-title modal-section">{translate('exerciseEditor.full')}</h3>
          <label class="field">
            <span class="field-label">{translate('catalog.steps')}</span>
            <textarea class="input" rows={3} value={item.text.steps.join('\n')} />
          </label>
        </div>
        <footer class="modal-footer">
          <div class="delete-confirm editor-ask">
            <span>{translate('exerciseEditor.ask')}</span>
            <button type="button" class="btn btn-primary btn-small">
              {translate('exerciseEditor.changeThis')}
            </button>
            <button type="button" class="btn btn-soft btn-small">
              {translate('exerciseEditor.makeCopy')}
            </button>
            <button type="button" class="btn btn-link btn-small">
              {translate('customSets.cancel')}
            </button>
          </div>
        </footer>
      </form>
    </Modal>
  );
}

export function DialogView({ name }: { name: DialogName }) {
  switch (name) {
    case 'set-editor':
      return <SetEditor />;
    case 'info':
      return <InfoDialog />;
    case 'catalog':
      return <CatalogDialog showCard={false} />;
    case 'catalog-card':
      return <CatalogDialog showCard />;
    case 'exercise-editor':
      return <ExerciseEditor />;
  }
}


