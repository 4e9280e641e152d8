// The application's one screen. It owns the state of the break cycle: the
// settings, the sets, the rotation, the timer and the permission, and hands
// every view only what it draws and the actions it calls.
import type { ComponentType } from 'preact';
import { useCallback, useMemo, useRef, useState } from 'preact/hooks';
import {
  playCue,
  showReminder,
  stopCue,
  unlockAudio,
  useBreakTimer,
  useCompanion,
  usePermission,
  useQuiet,
  useRotation,
  type Reminders,
} from '../../engine';
import { hasFinePointer, hostKind, osName } from '../../host';
import { resolvedLanguage, setLanguage, translate } from '../../store/i18n';
import { localStore } from '../../store/localStore';
import type { ExerciseSet, ThemeChoice } from '../../store/records';
import { useLanguage } from '../../store/useLanguage';
import { useUserExercises } from '../../store/userExercises';
import type { UpdateBannerProps } from '../../update';
import { ExerciseInfoDialog, ProgressDialog, SetEditorSlot } from '../laterViews';
import { useSetEditorControl } from '../sets/setEditorControl';
import { settingsPanelHandlers } from '../settings/settingsHandlers';
import { makeTestNotify, testNotifyOffer } from '../settings/testNotification';
import { TimerSettingsPanel } from '../settings/TimerSettingsPanel';
import { BreakActions } from './BreakActions';
import { DayProgress } from './DayProgress';
import { Header } from './Header';
import { NotificationBanner, NotificationSettingsLink } from './NotificationBanner';
import { ProgressRing } from './ProgressRing';
import { SetChooser } from './SetChooser';
import { ownSetOptions, presetOptions } from './setOptions';
import { PhaseAnnouncer } from './PhaseAnnouncer';
import { StageCard } from './StageCard';
import { useStageFocus } from './stageFocus';
import { TodayList } from './TodayList';
import { useSettings } from './useSettings';
import { useStickyStage } from './useStickyStage';

export interface MainScreenProps {
  /**
   * The update banner, placed under the header above the notification banner. A component,
   * not a ready element: an element held in the props and drawn at every redraw keeps
   * Preact's link to the tree of its first draw, which reaches every later draw through the
   * child lists Preact shares between draws; each redraw, with the DOM it removed, would stay.
   */
  UpdateBanner?: ComponentType<UpdateBannerProps>;
  reminders?: Reminders;
}

export function MainScreen({ UpdateBanner, reminders }: MainScreenProps) {
  const language = useLanguage();
  const { settings, update } = useSettings();
  const [sets, setSets] = useState<readonly ExerciseSet[]>(localStore.loadSets);
  const userExercises = useUserExercises();
  const [confirmOpen, setConfirmOpen] = useState(false);
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [progressOpen, setProgressOpen] = useState(false);
  const stageRef = useRef<HTMLElement>(null);

  const rotation = useRotation({
    groupId: settings.group,
    sets,
    userExercises,
    onGroupChange: (group) => update({ group }),
    onNewDay: () => setConfirmOpen(false),
  });
  // The ring changes only as the text's seconds pass, so the tick need wake no more often.
  const cycle = useBreakTimer({ settings, rotation: rotation.controller, reminders, displayStepMs: 1000 });
  const permission = usePermission(reminders);
  useStickyStage(stageRef);
  useStageFocus(stageRef, cycle.phase, cycle.step);

  // The rotation must see a saved set's list before it moves to it.
  const savedSets = useRef<readonly ExerciseSet[]>(sets);
  const { controller } = rotation;
  const editor = useSetEditorControl({
    sets,
    currentGroup: settings.group,
    onSetsChange: (list) => {
      savedSets.current = list;
      setSets(list);
    },
    chooseGroup: (id) => {
      const saved = savedSets.current.find((set) => set.id === id);
      if (saved) controller.setSaved(saved, savedSets.current);
      else controller.chooseGroup(id);
    },
    onCurrentSetSaved: (set) => controller.setSaved(set, savedSets.current),
  });

  const presets = useMemo(() => presetOptions(), [language]);
  const own = useMemo(() => ownSetOptions(sets), [sets, language]);
  const panelHandlers = useMemo(() => settingsPanelHandlers(update), [update]);
  const testNotify = useMemo(() => makeTestNotify({ hostKind: hostKind(), showReminder }), []);

  const { request } = permission;
  const { startWork } = cycle;
  const start = useCallback(() => {
    unlockAudio();
    void request();
    // Work starts without waiting for the answer.
    startWork();
  }, [request, startWork]);
  const companion = useCompanion({ cycle, settings, perBreak: rotation.perBreak, start });
  const autostart = useMemo(
    () => companion && { read: companion.autostartEnabled, set: companion.setAutostart },
    [companion],
  );
  const waitingFor = useQuiet({ quiet: cycle.quiet, watch: settings.waitWhileQuiet });
  const enableNotifications = useCallback(() => void request(), [request]);
  const chooseTheme = useCallback((theme: ThemeChoice) => update({ theme }), [update]);
  const askRestart = useCallback(() => setConfirmOpen(true), []);
  const cancelRestart = useCallback(() => setConfirmOpen(false), []);
  const openProgress = useCallback(() => setProgressOpen(true), []);
  const closeProgress = useCallback(() => setProgressOpen(false), []);
  const restart = useCallback(() => {
    controller.restartSeries();
    setConfirmOpen(false);
  }, [controller]);
  const playPreview = useCallback((count: number) => {
    unlockAudio();
    playCue('break', count);
  }, []);

  const selected = selectedId === null ? undefined : rotation.items.find((item) => item.id === selectedId);

  return (
    <div class="app">
      <Header theme={settings.theme} language={resolvedLanguage()} onTheme={chooseTheme} onLanguage={setLanguage} onProgress={openProgress} />
      {UpdateBanner && <UpdateBanner />}
      <NotificationBanner state={permission.state} onEnable={enableNotifications} />
      <div class="layout">
        <aside class="card sidebar">
          <SetChooser
            groupId={settings.group}
            presets={presets}
            own={own}
            onChange={controller.chooseGroup}
            onCreate={editor.openCreate}
            onEdit={editor.openEdit}
            onCopy={editor.openCopy}
          />
          <h2 class="section-title">{translate('today.title')}</h2>
          <TodayList
            items={rotation.items}
            blocks={rotation.blocks}
            position={rotation.position}
            currentBlock={rotation.currentBlock}
            perBreak={rotation.perBreak}
            tally={rotation.tally}
            figure={settings.figure}
            language={language}
            onSelect={setSelectedId}
          />
          <DayProgress
            dailyCount={rotation.dailyCount}
            canRestart={rotation.canRestart}
            confirmOpen={confirmOpen}
            language={language}
            onAsk={askRestart}
            onRestart={restart}
            onCancel={cancelRestart}
          />
        </aside>
        <main class="card stage" ref={stageRef}>
          <TimerSettingsPanel
            settings={settings}
            {...panelHandlers}
            onTestNotify={testNotifyOffer(permission.state, testNotify)}
            playSignalPreview={playPreview}
            stopSignalPreview={stopCue}
            hasFinePointer={hasFinePointer()}
            hostKind={hostKind()}
            osName={osName()}
            settingsLink={<NotificationSettingsLink />}
            background={autostart ? { settings, autostart, onChange: update } : undefined}
          />
          <ProgressRing
            phase={cycle.phase}
            step={cycle.step}
            perBreak={rotation.perBreak}
            clock={cycle.clock}
            language={language}
            onStart={start}
            onGo={cycle.go}
            onBackToWork={startWork}
            waitingFor={waitingFor}
          />
          <StageCard
            phase={cycle.phase}
            current={rotation.current}
            position={rotation.position}
            perBreak={rotation.perBreak}
            block={rotation.blocks[rotation.currentBlock]}
            figure={settings.figure}
            language={language}
            onSelect={setSelectedId}
          />
          <PhaseAnnouncer phase={cycle.phase} step={cycle.step} exerciseName={rotation.current.name} />
          <BreakActions
            phase={cycle.phase}
            step={cycle.step}
            perBreak={rotation.perBreak}
            language={language}
            onSnooze={cycle.snooze}
            onFinish={cycle.finishExercise}
            onStop={cycle.stop}
          />
        </main>
      </div>
      {selected && (
        <ExerciseInfoDialog
          item={selected}
          figure={settings.figure}
          userExercises={userExercises}
          onClose={() => setSelectedId(null)}
        />
      )}
      {progressOpen && (
        <ProgressDialog sets={sets} userExercises={userExercises} figure={settings.figure} onClose={closeProgress} />
      )}
      {editor.request && <SetEditorSlot control={editor} figure={settings.figure} />}
    </div>
  );
}
