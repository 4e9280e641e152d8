import { afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { createBreakResponses } from '../../engine/breakResponses';
import type { CueName } from '../../engine/soundCues';
import type { HostKind } from '../../host';
import { setLanguage } from '../../store/i18n';
import type { Settings, TimerPhase } from '../../store/records';
import { englishInterface } from './i18nSetup';
import { loadLanguage } from '../../languagePacks/load';

// Russian texts come as a chunk of their own; these tests read them.
beforeAll(() => loadLanguage('ru'));

function setup({
  hostKind = 'desktop',
  settings = { signalRepeat: 1, autoWork: false },
}: { hostKind?: HostKind; settings?: Pick<Settings, 'signalRepeat' | 'autoWork'> } = {}) {
  const events: string[] = [];
  const person = { away: false };
  const doc = { title: 'Zentrel' };
  let current = { name: 'Neck rolls' };
  const responses = createBreakResponses({
    player: {
      play: (name: CueName, repeat = 1) => events.push(`play ${name} ×${repeat}`),
      stop: () => events.push('stop'),
    },
    reminders: {
      showReminder: (title, body, requireInteraction, buttons) =>
        events.push(`show ${title} | ${body} | ${requireInteraction}${buttons ? ` | ${buttons.map((b) => `${b.id}:${b.label}`).join(', ')}` : ''}`),
      closeReminder: () => events.push('close'),
    },
    hostKind,
    settings: () => settings,
    currentExercise: () => current,
    exerciseDone: () => {
      events.push('done');
      current = { name: 'Shoulder rolls' };
    },
    doc,
    away: () => person.away,
  });
  return { responses, events, doc, settings, person };
}

beforeEach(englishInterface);
afterEach(() => setLanguage('en'));

describe('break response', () => {
  it('plays the break cue with the repeat setting and names the next exercise in the reminder', () => {
    const { responses, events } = setup({ settings: { signalRepeat: 3, autoWork: false } });
    responses.onBreak();
    expect(events).toEqual(['play break ×3', 'show Time to move! | Next: Neck rolls | true | go:Start break, snooze:Snooze 5 min']);
  });

  it('leaves the reminder to the mobile host, which scheduled it ahead', () => {
    const { responses, events } = setup({ hostKind: 'mobile' });
    responses.onBreak();
    expect(events).toEqual(['play break ×1']);
  });

  it('names the exercise in the interface language', () => {
    const { responses, events } = setup();
    setLanguage('ru');
    responses.onBreak();
    expect(events[1]).toBe('show Пора размяться! | Далее: Neck rolls | true | go:Начать перерыв, snooze:Отложить на 5 мин');
  });
});

describe('exercise end', () => {
  it.each([
    [false, 0, false, 'play next ×1'],
    [false, 5, true, 'play next ×1'],
    [true, 2, false, 'play back ×2'],
    [true, 0, false, 'play back ×0'],
    [true, 0, true, 'play back ×1'],
    [true, 3, true, 'play back ×3'],
  ])('last %s with repeat %i and automatic return %s: %s, then the rotation', (last, signalRepeat, autoWork, cue) => {
    const { responses, events } = setup({ settings: { signalRepeat, autoWork } });
    responses.onExerciseEnd(last);
    expect(events).toEqual([cue, 'done']);
  });
});

describe('phase watcher', () => {
  const run = (responses: ReturnType<typeof setup>['responses'], phases: TimerPhase[]) => {
    for (const phase of phases) responses.watchPhase(phase);
  };

  it('sets the alert title, and on leaving the alert stops the cue, restores the title and removes the reminder', () => {
    const { responses, events, doc } = setup();
    run(responses, ['idle', 'working', 'alert']);
    expect(doc.title).toBe('⏰ Time to move!');
    expect(events).toEqual([]);
    responses.watchPhase('exercising');
    expect(doc.title).toBe('Zentrel');
    expect(events).toEqual(['stop', 'close']);
  });

  it.each<[TimerPhase[], string[]]>([
    [['alert', 'snoozed'], ['stop', 'close']],
    [['alert', 'idle'], ['stop', 'close']],
    [['back', 'working'], ['stop']],
    [['back', 'idle'], ['stop']],
    [['exercising', 'exercising', 'back'], []],
    [['working', 'idle'], []],
  ])('from %j does %j', (phases, expected) => {
    const { responses, events } = setup();
    run(responses, phases);
    expect(events).toEqual(expected);
  });

  it('sets the title for an alert restored at start, without a cue or a reminder', () => {
    const { responses, events, doc } = setup();
    responses.watchPhase('alert');
    expect(doc.title).toBe('⏰ Time to move!');
    expect(events).toEqual([]);
  });

  it('puts the title in the new language when the language changes during the alert', () => {
    const { responses, events, doc } = setup();
    run(responses, ['working', 'alert']);
    setLanguage('ru');
    responses.languageChanged();
    expect(doc.title).toBe('⏰ Пора размяться!');
    expect(events).toEqual(['close']);
    responses.watchPhase('exercising');
    expect(doc.title).toBe('Zentrel');
  });

  it('leaves the title alone on a language change outside the alert', () => {
    const { responses, events, doc } = setup();
    responses.watchPhase('working');
    setLanguage('ru');
    responses.languageChanged();
    expect(doc.title).toBe('Zentrel');
    expect(events).toEqual([]);
  });
});

describe('away from the desk', () => {
  const REMINDER = 'show Time to move! | Next: Neck rolls | true | go:Start break, snooze:Snooze 5 min';

  it('holds an alert that comes while away, with no cue and no reminder, and rings it on request', () => {
    const { responses, events, person } = setup();
    person.away = true;
    responses.onBreak();
    responses.watchPhase('alert');
    expect(events).toEqual([]);
    expect(responses.alertHeld()).toBe(true);
    person.away = false;
    responses.ringHeld();
    responses.ringHeld();
    expect(events).toEqual(['play break ×1', REMINDER]);
    expect(responses.alertHeld()).toBe(false);
  });

  it('stops a sounding alert on going away and rings only the cue again, the reminder being up', () => {
    const { responses, events } = setup();
    responses.onBreak();
    responses.watchPhase('alert');
    responses.silence();
    expect(responses.alertHeld()).toBe(true);
    responses.ringHeld();
    expect(events).toEqual(['play break ×1', REMINDER, 'stop', 'play break ×1']);
  });

  it.each<TimerPhase>(['working', 'snoozed', 'exercising', 'idle'])('leaving the alert for %s drops the held alert', (phase) => {
    const { responses, events, person } = setup();
    person.away = true;
    responses.onBreak();
    responses.watchPhase('alert');
    responses.watchPhase(phase);
    expect(responses.alertHeld()).toBe(false);
    responses.ringHeld();
    expect(events).toEqual(['stop', 'close']);
  });

  it('stops nothing but the cue outside an alert, and ends exercises silently while away', () => {
    const { responses, events, person } = setup();
    responses.watchPhase('exercising');
    person.away = true;
    responses.silence();
    responses.onExerciseEnd(false);
    responses.onExerciseEnd(true);
    expect(responses.alertHeld()).toBe(false);
    expect(events).toEqual(['stop', 'done', 'done']);
  });
});
