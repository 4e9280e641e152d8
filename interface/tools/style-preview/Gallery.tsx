// The application's views and shared parts one by one, in each of their states, for a close
// look; every part is the application's own, on the sample data.

import type { ComponentChildren } from 'preact';
import { useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { translate } from '../../store/i18n';
import { defaultSettings, FIGURES, TIMER_PHASES, type SetColor, type TimerPhase } from '../../store/records';
import { PER_BREAK_CHOICES } from '../../store/allowedValues';
import { FilterChips } from '../../screens/catalog/FilterChips';
import { AutosizeTextArea } from '../../screens/common/AutosizeTextArea';
import { ConfirmRow } from '../../screens/common/ConfirmRow';
import { NameField } from '../../screens/common/NameField';
import { SegmentedChoice } from '../../screens/common/SegmentedChoice';
import { BreakActions } from '../../screens/main/BreakActions';
import { DayProgress } from '../../screens/main/DayProgress';
import { ProgressRing } from '../../screens/main/ProgressRing';
import { StageCard } from '../../screens/main/StageCard';
import { ColorSwatches } from '../../screens/sets/ColorSwatches';
import { MinutesStepper } from '../../screens/settings/MinutesStepper';
import { EXERCISE_MINUTES_LIMITS } from '../../screens/settings/stepperRules';
import { TimerSettingsPanel } from '../../screens/settings/TimerSettingsPanel';
import { sampleDay, stillClock } from './sample';

const nothing = () => {};

function Section({ title, children, id }: { title: string; children: ComponentChildren; id: string }) {
  return (
    <section class="card pv-section" id={id}>
      <h2 class="section-title">{title}</h2>
      {children}
    </section>
  );
}

/**
 * The screen draws one ring, whose arc takes its colours from a gradient with a fixed id. With
 * one ring per phase on this page each ring gets a gradient of its own, or all would take the
 * first one's colours.
 */
function useOwnGradients(root: { current: HTMLElement | null }) {
  useLayoutEffect(() => {
    root.current?.querySelectorAll<HTMLElement>('.pv-ring').forEach((tile, index) => {
      const id = `ring-gradient-${index}`;
      tile.querySelector('linearGradient')?.setAttribute('id', id);
      for (const arc of tile.querySelectorAll('[stroke="url(#ring-gradient)"]')) arc.setAttribute('stroke', `url(#${id})`);
    });
  });
}

function Rings() {
  const ref = useRef<HTMLDivElement>(null);
  useOwnGradients(ref);
  return (
    <div class="pv-rings" ref={ref}>
      {TIMER_PHASES.map((phase) => (
        <div class="pv-ring" key={phase}>
          <ProgressRing
            phase={phase}
            step={1}
            perBreak={3}
            clock={stillClock(phase)}
            language="en"
            onStart={nothing}
            onGo={nothing}
            onBackToWork={nothing}
          />
          <code>ring-{phase}</code>
        </div>
      ))}
    </div>
  );
}

function StageCards() {
  const single = useMemo(() => sampleDay('warmup', 0), []);
  const blocks = useMemo(() => sampleDay('back_day', 1), []);
  const card = (phase: TimerPhase, day: typeof single) => (
    <StageCard
      phase={phase}
      current={day.items[day.position]}
      position={day.position}
      perBreak={day.perBreak}
      block={day.blocks[day.currentBlock]}
      figure="m"
      language="en"
      onSelect={nothing}
    />
  );
  const actions = (phase: TimerPhase) => (
    <BreakActions phase={phase} step={1} perBreak={3} language="en" onSnooze={nothing} onFinish={nothing} onStop={nothing} />
  );
  return (
    <div class="pv-column">
      {card('working', single)}
      {card('exercising', blocks)}
      {card('idle', single)}
      {actions('alert')}
      {actions('exercising')}
    </div>
  );
}

function Choices() {
  const [figure, setFigure] = useState(defaultSettings.figure);
  const [perBreak, setPerBreak] = useState(2);
  const [minutes, setMinutes] = useState(EXERCISE_MINUTES_LIMITS.min);
  const [color, setColor] = useState<SetColor>('violet');
  return (
    <div class="pv-narrow pv-stack">
      <SegmentedChoice
        label={translate('settings.figure')}
        options={FIGURES.map((value) => ({ value, caption: translate(`settings.figures.${value}`) }))}
        value={figure}
        onChoose={setFigure}
      />
      <SegmentedChoice
        label={translate('customSets.perBreak')}
        labelClass="field-label"
        variant="set-per-break"
        options={PER_BREAK_CHOICES.map((count) => ({ value: count, caption: String(count) }))}
        value={perBreak}
        onChoose={setPerBreak}
      />
      <MinutesStepper id="pv-minutes" label={translate('settings.exerciseMinutes')} value={minutes} limits={EXERCISE_MINUTES_LIMITS} onChange={setMinutes} />
      <ColorSwatches value={color} onChoose={setColor} />
    </div>
  );
}

function Fields() {
  const [name, setName] = useState('');
  const [areas, setAreas] = useState<readonly string[]>(['back']);
  return (
    <div class="pv-narrow pv-stack">
      <NameField
        id="pv-name"
        label={translate('customSets.name')}
        maxLength={60}
        placeholder={translate('customSets.namePlaceholder')}
        value={name}
        onInput={setName}
      />
      <div class="field">
        <label class="field-label" for="pv-description">
          {translate('customSets.description')} <span class="optional">{translate('customSets.optional')}</span>
        </label>
        <AutosizeTextArea id="pv-description" class="input" rows={2} value={translate('exercises.neck_rolls.description')} />
        <p class="field-hint">{translate('customSets.perBreakHelp')}</p>
      </div>
      <FilterChips
        selected={{ areas, kinds: [], equipment: [] }}
        onToggle={(group, key) => {
          if (group === 'areas') setAreas((on) => (on.includes(key) ? on.filter((k) => k !== key) : [...on, key]));
        }}
      />
      <ConfirmRow
        question={translate('customSets.deleteConfirm')}
        answers={[
          { caption: translate('customSets.deleteYes'), look: 'btn-danger', onClick: nothing },
          { caption: translate('customSets.deleteNo'), look: 'btn-link', onClick: nothing },
        ]}
      />
    </div>
  );
}

export function Gallery() {
  return (
    <div class="app pv-gallery">
      <Section title="Buttons" id="buttons">
        {/* The button looks of the style sheet side by side; the views use them one or two at a time. */}
        <div class="pv-row">
          <button type="button" class="btn btn-primary">
            {translate('customSets.save')}
          </button>
          <button type="button" class="btn btn-primary btn-big">
            {translate('actions.start')}
          </button>
          <button type="button" class="btn btn-ghost">
            {translate('actions.next')}
          </button>
          <button type="button" class="btn btn-soft">
            {translate('catalog.edit')}
          </button>
          <button type="button" class="btn btn-danger">
            {translate('customSets.deleteYes')}
          </button>
          <button type="button" class="btn btn-link">
            {translate('actions.stop')}
          </button>
          <button type="button" class="btn btn-primary" disabled>
            {translate('customSets.save')}
          </button>
          <button type="button" class="btn btn-go">
            {translate('actions.go')}
          </button>
        </div>
      </Section>

      <Section title="Choices" id="choices">
        <Choices />
      </Section>

      <Section title="Settings panel" id="settings">
        <div class="pv-settings">
          <TimerSettingsPanel
            settings={defaultSettings}
            onChange={nothing}
            onAutoWork={nothing}
            onSignalRepeat={nothing}
            onFigure={nothing}
            onHeadsUp={nothing}
            onWaitWhileQuiet={nothing}
            onTestNotify={nothing}
            playSignalPreview={nothing}
            stopSignalPreview={nothing}
            hasFinePointer={false}
            hostKind="desktop"
            osName="linux"
          />
        </div>
      </Section>

      <Section title="Ring phases" id="rings">
        <Rings />
      </Section>

      <Section title="Under the ring" id="cards">
        <StageCards />
      </Section>

      <Section title="Day's count" id="sidebar-parts">
        <div class="pv-narrow pv-stack">
          <DayProgress dailyCount={12} canRestart={false} confirmOpen={false} language="en" onAsk={nothing} onRestart={nothing} onCancel={nothing} />
          <DayProgress dailyCount={1} canRestart confirmOpen language="en" onAsk={nothing} onRestart={nothing} onCancel={nothing} />
        </div>
      </Section>

      <Section title="Fields and chips" id="fields">
        <Fields />
      </Section>
    </div>
  );
}
