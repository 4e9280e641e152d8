import { describe, expect, it } from 'vitest';
import en from '../../store/locales/en.json';
import type { Settings, TimerState } from '../../store/records';
import { sleep } from './harness/desktopApp';
import { FullscreenWindow } from './harness/fullscreenWindow';
import type { NotificationServer } from './harness/notificationServer';
import { button, fill, SCREEN_TIMEOUT_MS, storeJson, waitForElement, waitForPhase, waitForTextOf } from './harness/screen';
import { worldPerTest } from './harness/testWorld';
import type { WebDriverSession } from './harness/webdriver';

const world = worldPerTest();

/** Settings and a work period that ends `endsInMs` from now, read at the next load. */
async function workEndingIn(session: WebDriverSession, endsInMs: number, settings: Partial<Settings>): Promise<void> {
  await waitForElement(session, button(en.actions.start));
  const stored = await session.waitFor<Settings>(`return JSON.parse(localStorage.getItem('zt.settings'))`, SCREEN_TIMEOUT_MS);
  const timer: TimerState = { phase: 'working', endsAt: Date.now() + endsInMs, durationMs: 120_000 };
  await storeJson(session, { 'zt.settings': { ...stored, ...settings }, 'zt.timer': timer });
  await session.execute('location.reload()');
  await session.waitFor('return document.readyState === "complete"', SCREEN_TIMEOUT_MS);
}

/** Waits for the break reminder; returns when it arrived (epoch ms). */
async function breakReminderArrives(server: NotificationServer, timeoutMs: number): Promise<number> {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const index = server.calls.findIndex((call) => call.method === 'Notify' && call.summary === en.notify.breakTitle);
    if (index >= 0) return server.arrivals[index];
    if (Date.now() > until) throw new Error(`no break reminder in ${JSON.stringify(server.calls)}`);
    await sleep(50);
  }
}

describe('the heads-up', () => {
  it('reaches the notification server before the break reminder, which replaces it', async () => {
    const { home, bus, server } = await world.homeWithServer({ actions: true });
    const app = await world.start({ home, bus });
    await workEndingIn(app.session, 40_000, { headsUpSeconds: 30 });

    const [headsUp] = await server.waitForCalls(1, SCREEN_TIMEOUT_MS);
    expect(headsUp).toMatchObject({
      method: 'Notify',
      summary: fill(en.notify.headsUpSeconds_other, { count: 30 }),
      actions: ['default', '', 'snooze', en.notify.actionSnooze, 'go', en.notify.actionStartNow],
    });
    // The break 30 s after the heads-up.
    await breakReminderArrives(server, 45_000);
    expect(server.calls.map(({ method, id, summary }) => ({ method, id, summary }))).toEqual([
      { method: 'Notify', id: headsUp.id, summary: headsUp.summary },
      { method: 'CloseNotification', id: headsUp.id, summary: undefined },
      { method: 'Notify', id: expect.any(Number), summary: en.notify.breakTitle },
    ]);
  });
});

describe('a break that comes while quiet', () => {
  it.each([
    ['another program is full screen', en.phase.waitsFullscreen],
    ['the desktop is in do-not-disturb', en.phase.waitsDnd],
  ])('waits while %s, saying so, and comes within 2 s of its end', async (_, waitingText) => {
    const { home, bus, server } = await world.homeWithServer();
    const fullscreen = waitingText === en.phase.waitsFullscreen;
    const window = fullscreen ? await FullscreenWindow.open() : null;
    if (window) world.defer(() => window.close());
    const app = await world.start({ home, bus });
    const quiet = async (on: boolean) => (window ? window.fullscreen(on) : server.inhibit(on));
    await quiet(true);
    await workEndingIn(app.session, 6000, { headsUpSeconds: 0 });

    await waitForPhase(app.session, 'alert');
    await waitForTextOf(app.session, '.ring-note', waitingText);
    await sleep(2000);
    expect(server.calls.filter((call) => call.method === 'Notify')).toEqual([]);

    const ended = Date.now();
    await quiet(false);
    expect((await breakReminderArrives(server, 5000)) - ended).toBeLessThanOrEqual(2000);
    await app.session.waitFor('return document.querySelector(".ring-note") === null', SCREEN_TIMEOUT_MS);
  });
});
