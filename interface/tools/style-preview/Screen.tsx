// The main screen put together from the application's own views, as the main screen lays them
// out, on the sample data: a timer that stands still in the chosen phase, today's list with
// marks, and the desktop host's settings. Rows, the chooser and the settings work as in the
// application; nothing is stored.

import { useCallback, useMemo, useRef, useState } from 'preact/hooks';
import type { TimerPhase } from '../../store/records';
import { resolvedLanguage, setLanguage, translate } from '../../store/i18n';
import { useLanguage } from '../../store/useLanguage';
import { useUserExercises } from '../../store/userExercises';
import { ExerciseDetail } from '../../screens/detail/ExerciseDetail';
import { ExerciseInfoDialog } from '../../screens/detail/ExerciseInfoDialog';
import { BreakActions } from '../../screens/main/BreakActions';
import { DayProgress } from '../../screens/main/DayProgress';
import { Header } from '../../screens/main/Header';
import { NotificationBanner } from '../../screens/main/NotificationBanner';
import { PhaseAnnouncer } from '../../screens/main/PhaseAnnouncer';
import { ProgressRing } from '../../screens/main/ProgressRing';
import { SetChooser } from '../../screens/main/SetChooser';
import { ownSetOptions, presetOptions } from '../../screens/main/setOptions';
import { StageCard } from '../../screens/main/StageCard';
import { TodayList } from '../../screens/main/TodayList';
import { useSettings } from '../../screens/main/useSettings';
import { useStickyStage } from '../../screens/main/useStickyStage';
import { SetEditorSlot } from '../../screens/sets/SetEditorSlot';
import { useSetEditorControl } from '../../screens/sets/setEditorControl';
import { settingsPanelHandlers } from '../../screens/settings/settingsHandlers';
import { TimerSettingsPanel } from '../../screens/settings/TimerSettingsPanel';
import { UpdateBanner } from '../../update/UpdateBanner';
import { previewStore, previewUserExercises, sampleDay, SAMPLE_SETS, stillClock } from './sample';

export interface ScreenOptions {
  phase: TimerPhase;
  perBreak: number;
  banners: boolean;
}

const nothing = () => {};

/** An update that is always on offer and never installs. */
const updateOffer = {
  check: () => Promise.resolve({ kind: 'install' as const, id: '9.9.9', install: () => new Promise<void>(nothing) }),
  store: { isUpdateDismissed: () => false, dismissUpdate: nothing },
  page: { reload: nothing, assign: nothing },
};

const DESKTOP = { kind: 'desktop' as const, os: 'linux' as const, target: null };

export function Screen({ options }: { options: ScreenOptions }) {
  const { phase, banners } = options;
  const language = useLanguage();
  const { settings, update } = useSettings(previewStore);
  const userExercises = useUserExercises(previewUserExercises);
  const [sets, setSets] = useState(SAMPLE_SETS);
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [confirmOpen, setConfirmOpen] = useState(false);
  const stageRef = useRef<HTMLElement>(null);
  useStickyStage(stageRef);

  const day = useMemo(() => sampleDay(settings.group, phase === 'exercising' ? 1 : 0), [settings.group, phase, language]);
  const step = day.perBreak > 1 && phase === 'exercising' ? 1 : 0;
  const current = day.items[day.position];
  const clock = useMemo(() => stillClock(phase), [phase]);

  const editor = useSetEditorControl({
    sets,
    currentGroup: settings.group,
    onSetsChange: setSets,
    chooseGroup: (group) => update({ group }),
    onCurrentSetSaved: nothing,
    store: previewStore,
  });
  const presets = useMemo(() => presetOptions(), [language]);
  const own = useMemo(() => ownSetOptions(sets), [sets, language]);
  const panelHandlers = useMemo(() => settingsPanelHandlers(update), [update]);
  const autostart = useMemo(() => ({ read: () => Promise.resolve(false), set: (on: boolean) => Promise.resolve(on) }), []);
  const chooseGroup = useCallback((group: string) => update({ group }), [update]);
  const selected = day.items.find((item) => item.id === selectedId);

  return (
    <div class="app">
      <Header
        theme={settings.theme}
        language={resolvedLanguage()}
        onTheme={(theme) => update({ theme })}
        onLanguage={setLanguage}
        onProgress={nothing}
      />
      {banners && <UpdateBanner {...updateOffer} osName="linux" />}
      {banners && <NotificationBanner state="default" onEnable={nothing} host={DESKTOP} />}
      <div class="layout">
        <aside class="card sidebar">
          <SetChooser
            groupId={settings.group}
            presets={presets}
            own={own}
            onChange={chooseGroup}
            onCreate={editor.openCreate}
            onEdit={editor.openEdit}
            onCopy={editor.openCopy}
          />
          <h2 class="section-title">{translate('today.title')}</h2>
          <TodayList
            items={day.items}
            blocks={day.blocks}
            position={day.position}
            currentBlock={day.currentBlock}
            perBreak={day.perBreak}
            tally={day.tally}
            figure={settings.figure}
            language={language}
            onSelect={setSelectedId}
          />
          <DayProgress
            dailyCount={day.dailyCount}
            canRestart
            confirmOpen={confirmOpen}
            language={language}
            onAsk={() => setConfirmOpen(true)}
            onRestart={() => setConfirmOpen(false)}
            onCancel={() => setConfirmOpen(false)}
          />
        </aside>
        <main class="card stage" ref={stageRef}>
          <TimerSettingsPanel
            settings={settings}
            {...panelHandlers}
            onTestNotify={nothing}
            playSignalPreview={nothing}
            stopSignalPreview={nothing}
            hasFinePointer={false}
            hostKind="desktop"
            osName="linux"
            background={{ settings, autostart, onChange: update }}
          />
          <ProgressRing
            phase={phase}
            step={step}
            perBreak={day.perBreak}
            clock={clock}
            language={language}
            onStart={nothing}
            onGo={nothing}
            onBackToWork={nothing}
          />
          <StageCard
            phase={phase}
            current={current}
            position={day.position}
            perBreak={day.perBreak}
            block={day.blocks[day.currentBlock]}
            figure={settings.figure}
            language={language}
            onSelect={setSelectedId}
          />
          <PhaseAnnouncer phase={phase} step={step} exerciseName={current.name} />
          <BreakActions
            phase={phase}
            step={step}
            perBreak={day.perBreak}
            language={language}
            onSnooze={nothing}
            onFinish={nothing}
            onStop={nothing}
          />
        </main>
      </div>
      {selected && (
        <ExerciseInfoDialog item={selected} figure={settings.figure} userExercises={userExercises} onClose={() => setSelectedId(null)} />
      )}
      {editor.request && (
        <SetEditorSlot control={editor} figure={settings.figure} ExerciseDetail={ExerciseDetail} store={previewUserExercises} />
      )}
    </div>
  );
}
