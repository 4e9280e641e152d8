import { describe, expect, it } from 'vitest';
import en from '../../store/locales/en.json';
import type { ActivityRecord, ExerciseSet, Settings, TimerState } from '../../store/records';
import { sleep, type DesktopApp } from './harness/desktopApp';
import { createSet } from './harness/setChooser';
import {
  button,
  clickOn,
  css,
  fill,
  SCREEN_TIMEOUT_MS,
  storedJson,
  storeJson,
  waitForPhase,
  waitForTextOf,
  waitForTitle,
} from './harness/screen';
import { worldPerTest } from './harness/testWorld';

const world = worldPerTest();

const circuit = { name: 'Desk circuit', perBreak: 3, exercises: ['Wall push-ups', 'Chair squats', 'Shoulder rolls'] } as const;
const alertTitle = `⏰ ${en.notify.breakTitle}`;

/**
 * Lets the running countdown end while the application is closed: its record is moved into the
 * past, and the window is closed a second later, as the store's writes are flushed by then.
 */
async function endCountdownWhileClosed(running: DesktopApp, phase: TimerState['phase']): Promise<DesktopApp> {
  const timer = await storedJson<TimerState>(running.session, 'zt.timer');
  expect(timer?.phase).toBe(phase);
  await storeJson(running.session, { 'zt.timer': { ...timer, endsAt: Date.now() - 1000 } });
  await sleep(1000);
  await running.quit();
  await running.stop({ keepHome: true });
  return world.start({ home: running.home, bus: running.bus });
}

describe('a whole break on the main screen', () => {
  it('announces, snoozes, announces again, runs three exercises and goes back to work', async () => {
    const { home, bus, server } = await world.homeWithServer();
    let app = await world.start({ home, bus });

    await createSet(app.session, en, circuit);
    const [set] = (await storedJson<ExerciseSet[]>(app.session, 'zt.customSets'))!;
    expect(set).toMatchObject({ name: circuit.name, perBreak: 3 });
    expect(set.exercises.map((entry) => entry.name)).toEqual(circuit.exercises);
    expect((await storedJson<Settings>(app.session, 'zt.settings'))?.group).toBe(set.id);

    await clickOn(app.session, button(en.actions.start));
    await waitForPhase(app.session, 'working');
    expect(await app.session.title()).toBe(en.app.title);

    // The work period ends: the break is due right after the next start.
    app = await endCountdownWhileClosed(app, 'working');
    await waitForPhase(app.session, 'alert');
    const breakReminder = {
      method: 'Notify',
      summary: en.notify.breakTitle,
      body: fill(en.notify.breakBody, { name: circuit.exercises[0] }),
    };
    const [first] = await server.waitForCalls(1, SCREEN_TIMEOUT_MS);
    expect(first).toMatchObject(breakReminder);
    await waitForTitle(app.session, alertTitle);

    await clickOn(app.session, css(`.snooze button[aria-label="${fill(en.actions.snoozeMinutes, { count: 1 })}"]`));
    await waitForPhase(app.session, 'snoozed');
    expect((await server.waitForCalls(2, SCREEN_TIMEOUT_MS))[1]).toEqual({ method: 'CloseNotification', id: first.id });
    await waitForTitle(app.session, en.app.title);
    expect(await storedJson<TimerState>(app.session, 'zt.timer')).toMatchObject({ phase: 'snoozed', durationMs: 60_000 });

    // The snooze runs out: the application calls again by itself.
    app = await endCountdownWhileClosed(app, 'snoozed');
    await waitForPhase(app.session, 'alert');
    const [, , again] = await server.waitForCalls(3, SCREEN_TIMEOUT_MS);
    expect(again).toMatchObject(breakReminder);
    await waitForTitle(app.session, alertTitle);

    await clickOn(app.session, button(en.actions.go));
    await waitForPhase(app.session, 'exercising');
    expect((await server.waitForCalls(4, SCREEN_TIMEOUT_MS))[3]).toEqual({ method: 'CloseNotification', id: again.id });
    await waitForTitle(app.session, en.app.title);

    for (const step of [1, 2]) {
      await waitForTextOf(app.session, '.ring-label', `${step} / 3 · ${en.phase.exercising}`);
      await clickOn(app.session, button(en.actions.next));
    }
    await waitForTextOf(app.session, '.ring-label', `3 / 3 · ${en.phase.exercising}`);
    await clickOn(app.session, button(en.actions.finish));
    await waitForPhase(app.session, 'back');
    await waitForTextOf(app.session, '.ring-label.strong', en.phase.back);

    // Finish early ends the last exercise as done, like its countdown would: one record for each
    // exercise ended, in order, and none for the alerts and the snooze.
    const log = (await storedJson<ActivityRecord[]>(app.session, 'zt.stats'))!;
    expect(log.map((record) => [record.exerciseId, record.status])).toEqual(set.exercises.map((entry) => [entry.id, 'done']));
    await waitForTextOf(app.session, '.done-count', '3');

    await clickOn(app.session, button(en.actions.backToWork));
    await waitForPhase(app.session, 'working');
    expect(await app.session.title()).toBe(en.app.title);
    const countdown = await app.session.execute<string>('return document.querySelector(".ring-time").textContent');
    expect(countdown).toMatch(/^(30:00|29:\d\d)$/);
    await app.session.waitFor('return document.querySelector(".ring-time").textContent !== arguments[0]', SCREEN_TIMEOUT_MS, countdown);
    const timer = (await storedJson<TimerState>(app.session, 'zt.timer'))!;
    expect(timer).toMatchObject({ phase: 'working', durationMs: 30 * 60_000 });
    expect(timer.endsAt).toBeGreaterThan(Date.now());

    expect(server.calls.map((call) => call.method)).toEqual(['Notify', 'CloseNotification', 'Notify', 'CloseNotification']);
  });
});
