// The main screen as the views lay it out, in any phase, with the sidebar list in single
// exercises or in blocks.

import { translate } from '../../store/i18n';
import { PRESET_GROUPS } from '../../catalog/presets';
import { BACK_DAY_IDS, WARMUP_IDS, sample, type SampleExercise } from './sample';
import {
  AutoIcon,
  BellOffIcon,
  ChevronIcon,
  CopyIcon,
  DownloadIcon,
  Figure,
  GearIcon,
  MoonIcon,
  PencilIcon,
  Ring,
  SunIcon,
  type Phase,
} from './parts';

export interface ScreenOptions {
  phase: Phase;
  perBreak: number;
  banners: boolean;
  chooserOpen: boolean;
  settingsOpen: boolean;
}

type Status = 'done' | 'skipped' | 'todo';

interface Row {
  item: SampleExercise;
  status: Status;
  times: number;
}

function Header() {
  const theme = document.documentElement.dataset.theme ?? 'auto';
  const themes = [
    ['auto', AutoIcon],
    ['light', SunIcon],
    ['dark', MoonIcon],
  ] as const;
  return (
    <header class="header">
      <div class="brand">
        <img class="brand-mark" src="./icon-192.png" alt="" width={44} height={44} />
        <div>
          <h1 class="brand-name">{translate('app.title')}</h1>
          <p class="brand-tagline">{translate('app.tagline')}</p>
        </div>
      </div>
      <div class="header-actions">
        <div class="lang-switch theme-switch" role="group" aria-label={translate('theme.label')}>
          {themes.map(([choice, ThemeIcon]) => (
            <button
              key={choice}
              type="button"
              class={choice === theme ? 'active' : undefined}
              aria-pressed={choice === theme}
              aria-label={translate(`theme.${choice}`)}
              data-tip={translate(`theme.${choice}`)}
            >
              <ThemeIcon />
            </button>
          ))}
        </div>
        <div class="lang-switch" role="group" aria-label="Language">
          <button type="button" class="active" data-tip="English">
            EN
          </button>
          <button type="button" data-tip="Русский">
            RU
          </button>
        </div>
      </div>
    </header>
  );
}

function Banners() {
  return (
    <>
      <div class="notify-banner update-banner" role="status">
        <DownloadIcon />
        <p>{translate('update.text')}</p>
        <button type="button" class="btn btn-primary btn-small">
          {translate('update.install')}
        </button>
        <button type="button" class="update-close" aria-label={translate('update.close')} data-tip={translate('update.close')}>
          ×
        </button>
      </div>
      <div class="notify-banner" role="status">
        <BellOffIcon />
        <p>{translate('notify.app.default')}</p>
        <button type="button" class="btn btn-primary btn-small">
          {translate('notify.enable')}
        </button>
      </div>
    </>
  );
}

function SetChooser({ open, groupId }: { open: boolean; groupId: string }) {
  const current = PRESET_GROUPS.find((group) => group.id === groupId) ?? PRESET_GROUPS[0];
  const label = translate(`groups.${current.id}`);
  const hint = (group: (typeof PRESET_GROUPS)[number]) =>
    group.perBreak > 1
      ? `${translate('customSets.count', { count: group.members.length })} · ${translate('customSets.perBreakHint', { count: group.perBreak })}`
      : undefined;
  const activeIndex = 2;
  return (
    <div class="group-select">
      <div class="group-select-head">
        <h2 class="section-title">{translate('groups.label')}</h2>
        <div class="set-actions">
          <button
            type="button"
            class="set-action"
            aria-label={`${translate('customSets.copy')}: ${label}`}
            data-tip={translate('customSets.copy')}
          >
            <CopyIcon />
          </button>
        </div>
      </div>
      <button type="button" class={open ? 'select-button open' : 'select-button'} aria-haspopup="listbox" aria-expanded={open}>
        <span class="select-option-icon">
          <span class={`set-dot set-${current.color}`} />
        </span>
        <span class="select-value">{label}</span>
        <span class="select-chevron">
          <ChevronIcon />
        </span>
      </button>
      {open && (
        <ul class="select-list" role="listbox" tabIndex={-1}>
          <li class="select-option select-create" data-index={0} role="option" aria-selected={false}>
            <span class="select-option-icon">+</span>
            <span class="select-option-text">
              <span class="select-option-label">{translate('customSets.create')}</span>
            </span>
          </li>
          <li class="select-divider" role="separator" />
          {PRESET_GROUPS.map((group, i) => (
            <li
              key={group.id}
              class={i + 1 === activeIndex ? 'select-option active' : 'select-option'}
              data-index={i + 1}
              role="option"
              aria-selected={group.id === current.id}
            >
              <span class="select-option-icon">
                <span class={`set-dot set-${group.color}`} />
              </span>
              <span class="select-option-text">
                <span class="select-option-label">{translate(`groups.${group.id}`)}</span>
                {hint(group) && <span class="select-option-hint">{hint(group)}</span>}
              </span>
              {group.id === current.id && <span class="select-check">✓</span>}
              <span class="select-actions">
                <button type="button" class="row-action" tabIndex={-1} data-tip={translate('customSets.copy')}>
                  <CopyIcon size={15} />
                </button>
              </span>
            </li>
          ))}
          <li class="select-group-title" role="presentation">
            {translate('customSets.mine')}
          </li>
          <li class="select-option" data-index={7} role="option" aria-selected={false}>
            <span class="select-option-icon">
              <span class="set-dot set-violet" />
            </span>
            <span class="select-option-text">
              <span class="select-option-label">Morning stretch</span>
              <span class="select-option-hint">{translate('customSets.count', { count: 5 })}</span>
            </span>
            <span class="select-actions">
              <button type="button" class="row-action" tabIndex={-1} data-tip={translate('customSets.edit')}>
                <PencilIcon size={15} />
              </button>
              <button type="button" class="row-action" tabIndex={-1} data-tip={translate('customSets.copy')}>
                <CopyIcon size={15} />
              </button>
            </span>
          </li>
        </ul>
      )}
    </div>
  );
}

function ListRow({ row, current, badge }: { row: Row; current: boolean; badge: boolean }) {
  const classes = ['exercise', row.status, current ? 'current' : ''].filter(Boolean).join(' ');
  return (
    <li class={classes}>
      <button type="button" class="exercise-row" aria-haspopup="dialog">
        <span class="exercise-icon">
          <Figure spec={row.item.spec} crop />
        </span>
        <span class="exercise-text">
          <span class="exercise-name">{row.item.name}</span>
          {badge && <span class="badge">{translate('upNext')}</span>}
        </span>
        {row.times > 1 && <span class="exercise-times">×{row.times}</span>}
        {row.status !== 'todo' && (
          <span class={`exercise-mark ${row.status}`} aria-hidden="true">
            {row.status === 'done' ? '✓' : '–'}
          </span>
        )}
        <span class="visually-hidden">{row.status === 'todo' ? '' : translate(`marks.${row.status}`)}</span>
      </button>
    </li>
  );
}

function rowsFor(ids: readonly string[]): Row[] {
  const marks: [Status, number][] = [
    ['done', 2],
    ['done', 1],
    ['skipped', 0],
  ];
  return ids.map((id, i) => {
    const [status, times] = marks[i] ?? ['todo', 0];
    return { item: sample(id), status, times };
  });
}

function TodayList({ perBreak, current }: { perBreak: number; current: number }) {
  const rows = rowsFor(perBreak > 1 ? BACK_DAY_IDS : WARMUP_IDS);
  if (perBreak === 1) {
    return (
      <ol class="exercise-list">
        {rows.map((row, i) => (
          <ListRow key={row.item.id} row={row} current={i === current} badge={i === current} />
        ))}
      </ol>
    );
  }
  const blocks: Row[][] = [];
  for (let i = 0; i < rows.length; i += perBreak) blocks.push(rows.slice(i, i + perBreak));
  return (
    <ol class="exercise-list in-blocks">
      {blocks.map((block, b) => {
        const active = current >= b * perBreak && current < (b + 1) * perBreak;
        return (
          <li key={b} class={active ? 'exercise-block active' : 'exercise-block'}>
            <ol>
              {block.map((row, i) => (
                <ListRow key={row.item.id} row={row} current={b * perBreak + i === current} badge={false} />
              ))}
            </ol>
          </li>
        );
      })}
    </ol>
  );
}

export function RestartConfirm() {
  return (
    <div class="restart-confirm">
      <p>{translate('today.restartConfirm')}</p>
      <div class="restart-confirm-actions">
        <button type="button" class="btn btn-primary btn-small">
          {translate('today.restartYes')}
        </button>
        <button type="button" class="btn btn-link btn-small">
          {translate('today.restartNo')}
        </button>
      </div>
    </div>
  );
}

function Sidebar({ options }: { options: ScreenOptions }) {
  const groupId = options.perBreak > 1 ? 'back_day' : 'warmup';
  return (
    <aside class="card sidebar">
      <SetChooser open={options.chooserOpen} groupId={groupId} />
      <h2 class="section-title">{translate('today.title')}</h2>
      <TodayList perBreak={options.perBreak} current={3} />
      <p class="done-today">
        <span class="done-count">3</span> {translate('today.doneLabel', { count: 3 })}
      </p>
      <button type="button" class="btn btn-link restart-series">
        <span aria-hidden="true">↺</span> {translate('today.restart')}
      </button>
    </aside>
  );
}

export function SettingsPanel({ open }: { open: boolean }) {
  return (
    <div class="timer-settings">
      <div class="timer-settings-summary">
        <div>
          <span>{translate('settings.workMinutes')}:</span> <b>30 {translate('settings.minutes')}</b>
        </div>
        <div>
          <span>{translate('settings.exerciseMinutes')}:</span> <b>2 {translate('settings.minutes')}</b>
        </div>
      </div>
      <button type="button" class={open ? 'icon-btn active' : 'icon-btn'} aria-label={translate('settings.title')} aria-expanded={open}>
        <GearIcon />
      </button>
      {open && <SettingsPopover />}
    </div>
  );
}

function Stepper({ id, label, value, atMin }: { id: string; label: string; value: number; atMin?: boolean }) {
  return (
    <div class="setting">
      <label class="setting-label" for={id}>
        {label}
      </label>
      <div class="stepper">
        <button type="button" disabled={atMin}>
          −
        </button>
        <input id={id} class="minutes-input" type="text" inputMode="numeric" value={String(value)} />
        <span class="minutes-unit">{translate('settings.minutes')}</span>
        <button type="button">+</button>
      </div>
    </div>
  );
}

function SettingsPopover() {
  const repeat = [1, 2, 3, 5, 0];
  return (
    <div class="settings-popover" role="dialog" aria-label={translate('settings.title')}>
      <Stepper id="work-minutes" label={translate('settings.workMinutes')} value={30} />
      <Stepper id="exercise-minutes" label={translate('settings.exerciseMinutes')} value={1} atMin />
      <label class="setting setting-toggle">
        <span class="setting-label">{translate('settings.autoWork')}</span>
        <input type="checkbox" role="switch" class="switch" checked />
      </label>
      <div class="setting setting-stack">
        <span class="setting-label">{translate('settings.signalRepeat')}</span>
        <div class="segmented segmented-fill" role="group">
          {repeat.map((n) => (
            <button key={n} type="button" class={n === 2 ? 'active' : undefined} aria-pressed={n === 2}>
              {n === 0 ? translate('settings.signalUntilPressed') : `${n}×`}
            </button>
          ))}
        </div>
      </div>
      <div class="setting setting-stack">
        <span class="setting-label">{translate('settings.figure')}</span>
        <div class="segmented segmented-fill" role="group">
          <button type="button" class="active" aria-pressed>
            {translate('settings.figures.m')}
          </button>
          <button type="button" aria-pressed={false}>
            {translate('settings.figures.f')}
          </button>
        </div>
      </div>
      <div class="setting-test">
        <button type="button" class="btn btn-soft btn-small">
          {translate('notify.test')}
        </button>
        <p class="setting-note">{translate('notify.app.testDelayed', { count: 10 })}</p>
        <p class="setting-note">
          {translate('notify.app.testHint')} <a href="#settings">{translate('notify.openSettings_macos')}</a>
        </p>
      </div>
      <button type="button" class="btn btn-primary btn-small">
        {translate('settings.close')}
      </button>
    </div>
  );
}

const PROGRESS: Record<Phase, number> = { idle: 0, working: 0.35, snoozed: 0.6, alert: 0, exercising: 0.55, back: 0 };
const TIME: Record<Phase, string> = { idle: '', working: '19:24', snoozed: '01:58', alert: '', exercising: '00:52', back: '' };

export function RingFor({ phase, perBreak, gradientId }: { phase: Phase; perBreak: number; gradientId?: string }) {
  let centre;
  if (phase === 'idle') {
    centre = (
      <>
        <p class="ring-label">{translate('phase.idle')}</p>
        <button type="button" class="btn btn-primary btn-big">
          {translate('actions.start')}
        </button>
      </>
    );
  } else if (phase === 'alert') {
    centre = (
      <>
        <p class="ring-label strong">{translate('phase.alert')}</p>
        <button type="button" class="btn btn-go">
          {translate('actions.go')}
        </button>
      </>
    );
  } else if (phase === 'back') {
    centre = (
      <>
        <span class="ring-check" aria-hidden="true">
          ✓
        </span>
        <p class="ring-label strong">{translate('phase.back')}</p>
        <button type="button" class="btn btn-primary btn-big">
          {translate('actions.backToWork')}
        </button>
      </>
    );
  } else {
    const step = phase === 'exercising' && perBreak > 1 ? `2 / ${perBreak} · ` : '';
    centre = (
      <>
        <span class="ring-time">{TIME[phase]}</span>
        <p class="ring-label">
          {step}
          {translate(`phase.${phase}`)}
        </p>
      </>
    );
  }
  return (
    <Ring phase={phase} progress={PROGRESS[phase]} gradientId={gradientId}>
      {centre}
    </Ring>
  );
}

export function ExerciseCard({ phase, item }: { phase: Phase; item: SampleExercise }) {
  const eyebrow = phase === 'working' || phase === 'snoozed' ? translate('upNext') : translate('now');
  return (
    <button type="button" class="exercise-card" aria-haspopup="dialog">
      <span class="exercise-card-icon">
        <Figure spec={item.spec} />
      </span>
      <span class="eyebrow">{eyebrow}</span>
      <span class="exercise-card-name">{item.name}</span>
      {item.short && <span class="exercise-card-desc">{item.short}</span>}
    </button>
  );
}

export function BlockCard({ phase, perBreak, activeStep }: { phase: Phase; perBreak: number; activeStep: number }) {
  const eyebrow = phase === 'working' || phase === 'snoozed' ? translate('upNext') : translate('now');
  const items = BACK_DAY_IDS.slice(3, 3 + perBreak).map(sample);
  return (
    <div class="exercise-card block-card">
      <p class="eyebrow">
        {eyebrow} · {translate('customSets.perBreakHint', { count: perBreak })}
      </p>
      <ol class="block-card-list">
        {items.map((item, i) => (
          <li key={item.id} class={i === activeStep ? 'active' : undefined}>
            <button type="button" class={i === activeStep ? 'block-card-row active' : 'block-card-row'} aria-haspopup="dialog">
              <span class="exercise-card-icon">
                <Figure spec={item.spec} crop={i !== activeStep} />
              </span>
              <span class="exercise-card-name">{item.name}</span>
              {i === activeStep && item.short && <span class="exercise-card-desc">{item.short}</span>}
            </button>
          </li>
        ))}
      </ol>
    </div>
  );
}

export function Snooze() {
  return (
    <div class="snooze" role="group" aria-label={translate('actions.snoozeFor')}>
      <span class="snooze-label">{translate('actions.snoozeFor')}</span>
      {[1, 3, 5].map((n) => (
        <button
          key={n}
          type="button"
          class="btn-snooze"
          aria-label={translate('actions.snoozeMinutes', { count: n })}
          title={translate('actions.snoozeMinutes', { count: n })}
        >
          {n}
        </button>
      ))}
      <span class="snooze-label snooze-unit" aria-hidden="true">
        <span class="snooze-unit-long">{translate('actions.snoozeUnit')}</span>
        <span class="snooze-unit-short">{translate('settings.minutes')}</span>
      </span>
    </div>
  );
}

function Stage({ options }: { options: ScreenOptions }) {
  const { phase, perBreak } = options;
  const current = sample(WARMUP_IDS[3]);
  let below;
  if (phase === 'idle' || phase === 'back') {
    below = <p class="hint">{translate(phase === 'idle' ? 'hint.idle' : 'hint.back')}</p>;
  } else if (perBreak > 1) {
    below = <BlockCard phase={phase} perBreak={perBreak} activeStep={1} />;
  } else {
    below = <ExerciseCard phase={phase} item={current} />;
  }
  return (
    <main class="card stage">
      <SettingsPanel open={options.settingsOpen} />
      <RingFor phase={phase} perBreak={perBreak} />
      {below}
      <div class="actions">
        {phase === 'alert' && <Snooze />}
        {phase === 'exercising' && (
          <button type="button" class="btn btn-ghost">
            {translate(perBreak > 1 ? 'actions.next' : 'actions.finish')}
          </button>
        )}
        {phase !== 'idle' && (
          <button type="button" class="btn btn-link">
            {translate('actions.stop')}
          </button>
        )}
      </div>
    </main>
  );
}

export function Screen({ options }: { options: ScreenOptions }) {
  return (
    <div class="app">
      <Header />
      {options.banners && <Banners />}
      <div class="layout">
        <Sidebar options={options} />
        <Stage options={options} />
      </div>
    </div>
  );
}
