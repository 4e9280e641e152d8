import type { ComponentChildren } from 'preact';
import { useEffect, useId, useRef, useState } from 'preact/hooks';
import { HEADS_UP_SECONDS, SIGNAL_REPEAT_CHOICES } from '../../store/allowedValues';
import { osVariantKeys, translate } from '../../store/i18n';
import { FIGURES, type Figure, type Settings } from '../../store/records';
import { GearIcon } from '../common/icons';
import { SegmentedChoice, type SegmentedOption } from '../common/SegmentedChoice';
import { MinutesStepper } from './MinutesStepper';
import { SettingSwitch } from './SettingSwitch';
import { EXERCISE_MINUTES_LIMITS, WORK_MINUTES_LIMITS } from './stepperRules';
import { TEST_NOTIFY_DELAY_MS } from './testNotification';
import { useRoomBelow } from './useRoomBelow';
import { BackgroundSwitches, type BackgroundSwitchesProps } from './BackgroundSwitches';

export type DurationField = 'workMinutes' | 'exerciseMinutes';

export interface TimerSettingsPanelProps {
  settings: Pick<Settings, 'workMinutes' | 'exerciseMinutes' | 'autoWork' | 'signalRepeat' | 'figure' | 'headsUpSeconds' | 'waitWhileQuiet'>;
  onChange: (field: DurationField, value: number) => void;
  onAutoWork: (on: boolean) => void;
  onSignalRepeat: (count: number) => void;
  onFigure: (figure: Figure) => void;
  onHeadsUp: (seconds: number) => void;
  onWaitWhileQuiet: (on: boolean) => void;
  /** Given only while notifications are allowed; the panel then offers the test. */
  onTestNotify?: () => void;
  /** Unlocks the audio output and plays the break cue `count` times (0: until stopped). */
  playSignalPreview: (count: number) => void;
  /** Stops the cue that the preview started. */
  stopSignalPreview: () => void;
  /** Whether the main pointer is a mouse or trackpad: then the first field takes the focus on opening. */
  hasFinePointer: boolean;
  hostKind: 'desktop' | 'mobile' | 'browser';
  /** Picks the operating-system variants of the notes (`macos`, `windows`, `linux`, …). */
  osName: string;
  /** The link to the system's notification settings, where the system has one. */
  settingsLink?: ComponentChildren;
  /** The background switches; given only on the desktop host, which runs in the background. */
  background?: BackgroundSwitchesProps;
}

function signalOption(count: number): SegmentedOption<number> {
  return count === 0
    ? { value: 0, caption: translate('settings.signalUntilPressed') }
    : { value: count, caption: `${count}×`, label: translate('settings.signalTimes', { count }) };
}

function headsUpOption(seconds: number): SegmentedOption<number> {
  if (seconds === 0) return { value: 0, caption: translate('settings.headsUpOff') };
  return seconds % 60 === 0
    ? { value: seconds, caption: translate('settings.headsUpMinutes', { count: seconds / 60 }) }
    : { value: seconds, caption: translate('settings.headsUpSeconds', { count: seconds }) };
}

/** The durations at a glance, with a gear that opens every timer setting in a popover. */
export function TimerSettingsPanel(props: TimerSettingsPanelProps) {
  const { settings, hasFinePointer, stopSignalPreview } = props;
  const [open, setOpen] = useState(false);
  const [testSent, setTestSent] = useState(false);
  const previewPlayed = useRef(false);
  const rootRef = useRef<HTMLDivElement>(null);
  const gearRef = useRef<HTMLButtonElement>(null);
  const workFieldRef = useRef<HTMLInputElement>(null);
  const popoverRef = useRef<HTMLDivElement>(null);
  const popoverId = useId();
  const workId = useId();
  const exerciseId = useId();

  // Read by the watchers, which live as long as the popover is open.
  const stopPreview = useRef(stopSignalPreview);
  stopPreview.current = stopSignalPreview;

  const close = () => {
    setOpen(false);
    if (previewPlayed.current) {
      previewPlayed.current = false;
      stopPreview.current();
    }
  };
  const closeRef = useRef(close);
  closeRef.current = close;

  const toggle = () => {
    if (open) {
      close();
      return;
    }
    previewPlayed.current = false;
    setOpen(true);
  };

  useRoomBelow(popoverRef, open);

  useEffect(() => {
    if (!open) return;
    if (hasFinePointer) workFieldRef.current?.focus();
    const onPointerDown = (event: PointerEvent) => {
      if (!(event.target instanceof Node) || !rootRef.current?.contains(event.target)) closeRef.current();
    };
    const onKeyDown = (event: KeyboardEvent) => {
      // An Escape already taken by a list or menu above the popover is theirs.
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      // Focus inside the closing popover would be lost; the gear takes it.
      if (rootRef.current?.contains(document.activeElement)) gearRef.current?.focus();
      closeRef.current();
    };
    document.addEventListener('pointerdown', onPointerDown, true);
    document.addEventListener('keydown', onKeyDown);
    return () => {
      document.removeEventListener('pointerdown', onPointerDown, true);
      document.removeEventListener('keydown', onKeyDown);
    };
  }, [open]);

  // A preview still sounding when the panel goes away is stopped with it.
  useEffect(
    () => () => {
      if (previewPlayed.current) stopPreview.current();
    },
    [],
  );

  const minutes = translate('settings.minutes');
  const chooseSignal = (count: number) => {
    props.onSignalRepeat(count);
    props.playSignalPreview(count);
    previewPlayed.current = true;
  };
  const sendTest = () => {
    props.onTestNotify?.();
    setTestSent(true);
  };
  const closeByDone = () => {
    gearRef.current?.focus();
    close();
  };

  const isDesktop = props.hostKind === 'desktop';
  return (
    <div class="timer-settings" ref={rootRef}>
      <div class="timer-settings-summary">
        {(['workMinutes', 'exerciseMinutes'] as const).map((field) => (
          <div key={field}>
            <span>{translate(`settings.${field}`)}:</span> <b>{`${settings[field]} ${minutes}`}</b>
          </div>
        ))}
      </div>
      <button
        ref={gearRef}
        type="button"
        class={open ? 'icon-btn active' : 'icon-btn'}
        aria-label={translate('settings.title')}
        aria-expanded={open}
        aria-controls={open ? popoverId : undefined}
        onClick={toggle}
      >
        <GearIcon />
      </button>
      {open && (
        <div ref={popoverRef} class="settings-popover" id={popoverId} role="dialog" aria-label={translate('settings.title')}>
          <MinutesStepper
            id={workId}
            label={translate('settings.workMinutes')}
            value={settings.workMinutes}
            limits={WORK_MINUTES_LIMITS}
            onChange={(value) => props.onChange('workMinutes', value)}
            inputRef={workFieldRef}
          />
          <MinutesStepper
            id={exerciseId}
            label={translate('settings.exerciseMinutes')}
            value={settings.exerciseMinutes}
            limits={EXERCISE_MINUTES_LIMITS}
            onChange={(value) => props.onChange('exerciseMinutes', value)}
          />
          <SettingSwitch label={translate('settings.autoWork')} checked={settings.autoWork} onToggle={props.onAutoWork} />
          <div class="setting setting-stack">
            <SegmentedChoice
              label={translate('settings.signalRepeat')}
              options={SIGNAL_REPEAT_CHOICES.map(signalOption)}
              value={settings.signalRepeat}
              onChoose={chooseSignal}
              variant="segmented-fill"
            />
          </div>
          <div class="setting setting-stack">
            <SegmentedChoice
              label={translate('settings.headsUp')}
              options={HEADS_UP_SECONDS.map(headsUpOption)}
              value={settings.headsUpSeconds}
              onChoose={props.onHeadsUp}
              variant="segmented-fill"
            />
          </div>
          {isDesktop && (
            <>
              <SettingSwitch
                label={translate('settings.waitWhileQuiet')}
                checked={settings.waitWhileQuiet}
                onToggle={props.onWaitWhileQuiet}
              />
              <p class="setting-note">{translate('settings.waitWhileQuietNote')}</p>
            </>
          )}
          <div class="setting setting-stack">
            <SegmentedChoice
              label={translate('settings.figure')}
              options={FIGURES.map((figure) => ({ value: figure, caption: translate(`settings.figures.${figure}`) }))}
              value={settings.figure}
              onChoose={props.onFigure}
              variant="segmented-fill"
            />
          </div>
          {props.background && <BackgroundSwitches {...props.background} />}
          {props.onTestNotify && (
            <div class="setting-test">
              <button type="button" class="btn btn-soft btn-small" onClick={sendTest}>
                {translate('notify.test')}
              </button>
              {isDesktop && testSent && (
                <p class="setting-note">
                  {translate(osVariantKeys('notify.app.testDelayed', props.osName), {
                    count: TEST_NOTIFY_DELAY_MS / 1000,
                  })}
                </p>
              )}
              <p class="setting-note">
                {translate(props.hostKind === 'browser' ? 'notify.testHint' : 'notify.app.testHint')}
                {props.settingsLink && <> {props.settingsLink}</>}
              </p>
              {isDesktop && props.osName === 'macos' && (
                <p class="setting-note">{translate('notify.app.persistentHint')}</p>
              )}
            </div>
          )}
          <button type="button" class="btn btn-primary btn-small" onClick={closeByDone}>
            {translate('settings.close')}
          </button>
        </div>
      )}
    </div>
  );
}
