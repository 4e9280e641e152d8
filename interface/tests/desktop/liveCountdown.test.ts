import { describe, expect, it } from 'vitest';
import en from '../../store/locales/en.json';
import type { TimerState } from '../../store/records';
import type { NotificationServer } from './harness/notificationServer';
import { button, clickOn, oneMinuteWork, SCREEN_TIMEOUT_MS, storedJson, waitForPhase } from './harness/screen';
import { worldPerTest } from './harness/testWorld';
import type { WebDriverSession } from './harness/webdriver';

const world = worldPerTest();

/** How late a reminder may reach the notification centre after its countdown's end. */
const MAX_LATENESS_MS = 2000;

/**
 * Waits for the running work period to end by itself and returns how late its reminder, the
 * `index`-th call, reached the server, measured from the end the timer stored.
 */
async function reminderLateness(session: WebDriverSession, server: NotificationServer, index: number): Promise<number> {
  const timer = (await storedJson<TimerState>(session, 'zt.timer'))!;
  expect(timer.phase).toBe('working');
  const calls = await server.waitForCalls(index + 1, timer.endsAt! - Date.now() + SCREEN_TIMEOUT_MS);
  expect(calls[index]).toMatchObject({ method: 'Notify', summary: en.notify.breakTitle });
  return server.arrivals[index] - timer.endsAt!;
}

describe('a work period that runs out in the running window', () => {
  it('calls within two seconds of its end, shown and minimised', { timeout: 300_000 }, async () => {
    const { home, bus, server } = await world.homeWithServer();
    const app = await world.start({ home, bus });
    const { session } = app;

    await oneMinuteWork(session);

    await clickOn(session, button(en.actions.start));
    await waitForPhase(session, 'working');
    expect(await storedJson<TimerState>(session, 'zt.timer')).toMatchObject({ durationMs: 60_000 });
    const shown = await reminderLateness(session, server, 0);
    expect(shown).toBeGreaterThanOrEqual(0);
    expect(shown).toBeLessThan(MAX_LATENESS_MS);
    await waitForPhase(session, 'alert');

    await clickOn(session, button(en.actions.go));
    await clickOn(session, button(en.actions.finish));
    await clickOn(session, button(en.actions.backToWork));
    await waitForPhase(session, 'working');
    await session.minimize();
    await session.waitFor('return document.hidden', SCREEN_TIMEOUT_MS);
    // Index 2: the first reminder's removal by GO comes between.
    const minimised = await reminderLateness(session, server, 2);
    expect(minimised).toBeGreaterThanOrEqual(0);
    expect(minimised).toBeLessThan(MAX_LATENESS_MS);
    expect(server.calls.map((call) => call.method)).toEqual(['Notify', 'CloseNotification', 'Notify']);
  });
});
