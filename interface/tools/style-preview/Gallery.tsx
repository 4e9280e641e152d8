// Every component on its own, in each of its states, for a close look.

import type { ComponentChildren } from 'preact';
import { translate } from '../../store/i18n';
import { SET_COLORS } from '../../store/records';
import { AutoIcon, CopyIcon, GearIcon, MoonIcon, PencilIcon, SunIcon, type Phase } from './parts';
import { BlockCard, ExerciseCard, RestartConfirm, RingFor, SettingsPanel, Snooze } from './Screen';
import { WARMUP_IDS, sample } from './sample';

function Section({ title, children, id }: { title: string; children: ComponentChildren; id: string }) {
  return (
    <section class="card pv-section" id={id}>
      <h2 class="section-title">{title}</h2>
      {children}
    </section>
  );
}

const PHASES: Phase[] = ['idle', 'working', 'snoozed', 'alert', 'exercising', 'back'];

export function Gallery() {
  return (
    <div class="app pv-gallery">
      <Section title="Buttons" id="buttons">
        <div class="pv-row">
          <button type="button" class="btn btn-primary">
            Primary
          </button>
          <button type="button" class="btn btn-primary btn-big">
            {translate('actions.start')}
          </button>
          <button type="button" class="btn btn-ghost">
            {translate('actions.next')}
          </button>
          <button type="button" class="btn btn-soft">
            {translate('catalog.open')}
          </button>
          <button type="button" class="btn btn-danger">
            {translate('customSets.deleteYes')}
          </button>
          <button type="button" class="btn btn-link">
            {translate('actions.stop')}
          </button>
          <button type="button" class="btn btn-link danger delete-set">
            {translate('customSets.delete')}
          </button>
        </div>
        <div class="pv-row">
          <button type="button" class="btn btn-primary btn-small">
            {translate('notify.enable')}
          </button>
          <button type="button" class="btn btn-soft btn-small">
            {translate('notify.test')}
          </button>
          <button type="button" class="btn btn-primary" disabled>
            {translate('customSets.save')}
          </button>
          <button type="button" class="btn btn-go">
            {translate('actions.go')}
          </button>
        </div>
        <div class="pv-narrow">
          <button type="button" class="btn btn-soft btn-block">
            + {translate('customSets.addExercise')}
          </button>
        </div>
      </Section>

      <Section title="Icon buttons" id="icon-buttons">
        <div class="pv-row">
          <button type="button" class="icon-btn" aria-label="Settings">
            <GearIcon />
          </button>
          <button type="button" class="icon-btn active" aria-label="Settings">
            <GearIcon />
          </button>
          <button type="button" class="icon-btn close-btn" aria-label="Close">
            ×
          </button>
          <button type="button" class="icon-btn row-btn" aria-label="Edit" data-tip={translate('customSets.edit')}>
            <PencilIcon />
          </button>
          <button type="button" class="icon-btn row-btn" aria-label="Edit" disabled>
            <PencilIcon />
          </button>
          <button type="button" class="icon-btn row-btn remove-btn" aria-label="Remove" data-tip={translate('customSets.removeShort')}>
            ×
          </button>
          <span class="set-actions">
            <button type="button" class="set-action" aria-label="Edit" data-tip={translate('customSets.edit')}>
              <PencilIcon />
            </button>
            <button type="button" class="set-action" aria-label="Copy" data-tip={translate('customSets.copy')} id="tip-last">
              <CopyIcon />
            </button>
          </span>
          <button type="button" class="update-close" aria-label={translate('update.close')}>
            ×
          </button>
        </div>
      </Section>

      <Section title="Switches and choices" id="choices">
        <div class="pv-row">
          <div class="lang-switch theme-switch" role="group" aria-label="Theme">
            <button type="button" class="active" aria-label="auto" data-tip={translate('theme.auto')} id="tip-centre">
              <AutoIcon />
            </button>
            <button type="button" aria-label="light">
              <SunIcon />
            </button>
            <button type="button" aria-label="dark">
              <MoonIcon />
            </button>
          </div>
          <div class="lang-switch" role="group" aria-label="Language">
            <button type="button" class="active">
              EN
            </button>
            <button type="button">RU</button>
          </div>
          <div class="segmented" role="group">
            <button type="button" class="active">
              {translate('settings.figures.m')}
            </button>
            <button type="button">{translate('settings.figures.f')}</button>
          </div>
          <div class="segmented set-per-break" role="group">
            {[1, 2, 3, 4].map((n) => (
              <button key={n} type="button" class={n === 2 ? 'active' : undefined}>
                {n}
              </button>
            ))}
          </div>
          <input type="checkbox" role="switch" class="switch" aria-label="off" />
          <input type="checkbox" role="switch" class="switch" aria-label="on" checked />
          <button type="button" role="switch" class="switch" aria-checked="true" aria-label="button on" />
          <div class="stepper">
            <button type="button">−</button>
            <input class="minutes-input" type="text" value="30" aria-label="minutes" />
            <span class="minutes-unit">{translate('settings.minutes')}</span>
            <button type="button" disabled>
              +
            </button>
          </div>
        </div>
      </Section>

      <Section title="Settings panel" id="settings">
        <div class="pv-settings">
          <SettingsPanel open />
        </div>
      </Section>

      <Section title="Ring phases" id="rings">
        <div class="pv-rings">
          {PHASES.map((phase) => (
            <div class="pv-ring" key={phase}>
              <RingFor phase={phase} perBreak={3} gradientId={`ring-gradient-${phase}`} />
              <code>ring-{phase}</code>
            </div>
          ))}
        </div>
      </Section>

      <Section title="Under the ring" id="cards">
        <div class="pv-column">
          <ExerciseCard phase="working" item={sample(WARMUP_IDS[1])} />
          <BlockCard phase="exercising" perBreak={3} activeStep={0} />
          <p class="hint">{translate('hint.idle')}</p>
          <div class="actions">
            <Snooze />
            <button type="button" class="btn btn-link">
              {translate('actions.stop')}
            </button>
          </div>
        </div>
      </Section>

      <Section title="Sidebar parts" id="sidebar-parts">
        <div class="pv-narrow pv-stack">
          <p class="done-today">
            <span class="done-count">12</span> {translate('today.doneLabel', { count: 12 })}
          </p>
          <button type="button" class="btn btn-link restart-series" disabled>
            <span aria-hidden="true">↺</span> {translate('today.restart')}
          </button>
          <RestartConfirm />
          <div class="pv-row">
            <span class="badge">{translate('upNext')}</span>
            <span class="exercise-mark done">✓</span>
            <span class="exercise-mark skipped">–</span>
            <span class="exercise-times">×3</span>
            <span class="count-pill">7</span>
            <span class="catalog-tag">{translate('catalog.kinds.stretch')}</span>
            <span class="catalog-tag own-tag">{translate('catalog.ownTag')}</span>
            <span class="own-mark">{translate('catalog.ownTag')}</span>
          </div>
        </div>
      </Section>

      <Section title="Set colours" id="colours">
        <div class="pv-row">
          {SET_COLORS.map((key) => (
            <span key={key} class={`set-dot set-${key}`} />
          ))}
        </div>
        <div class="set-colors pv-narrow">
          {SET_COLORS.map((key) => (
            <button key={key} type="button" class={key === 'violet' ? `color-swatch set-${key} active` : `color-swatch set-${key}`} aria-label={key} />
          ))}
        </div>
      </Section>

      <Section title="Fields and chips" id="fields">
        <div class="pv-narrow pv-stack">
          <label class="field">
            <span class="field-label">
              {translate('customSets.name')} <span class="optional">{translate('customSets.optional')}</span>
            </span>
            <input class="input" placeholder={translate('customSets.namePlaceholder')} />
          </label>
          <label class="field">
            <span class="field-label">{translate('customSets.description')}</span>
            <textarea class="input" rows={2} value={sample('neck_rolls').short} />
            <span class="field-hint">{translate('customSets.perBreakHelp')}</span>
          </label>
          <div class="catalog-chips">
            <button type="button" class="picker-chip active">
              {translate('catalog.areas.back')}
            </button>
            <button type="button" class="picker-chip">
              {translate('catalog.areas.legs')}
            </button>
            <button type="button" class="picker-chip">
              {translate('catalog.mine')} <span class="chip-count">2</span>
            </button>
          </div>
          <p class="editor-notice">{translate('exerciseEditor.systemNotice')}</p>
        </div>
      </Section>
    </div>
  );
}
