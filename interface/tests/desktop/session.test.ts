import { execFileSync } from 'node:child_process';
import { describe, expect, it } from 'vitest';
import en from '../../store/locales/en.json';
import type { TimerState } from '../../store/records';
import { invoke } from './harness/bridge';
import { sleep, type DesktopApp } from './harness/desktopApp';
import { button, clickOn, oneMinuteWork, SCREEN_TIMEOUT_MS, storedJson, storeJson, waitForPhase, waitForTitle } from './harness/screen';
import { SessionService, startSystemBus } from './harness/sessionServices';
import { worldPerTest } from './harness/testWorld';
import type { WebDriverSession } from './harness/webdriver';

const world = worldPerTest();

/** Idle time well past the five minutes that make an absence. */
const AWAY_IDLE_MS = 400_000;

/** Counts the tones the page starts from now on: every cue is made of oscillators. */
async function countTones(session: WebDriverSession): Promise<void> {
  await session.execute(`
    window.__tones = 0;
    const create = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function () { window.__tones++; return create.call(this); };`);
}
const tones = (session: WebDriverSession) => session.execute<number>('return window.__tones');

/** Lets the idle time the screen saver reports reach the host: two polls after the change. */
async function reportIdle(screenSaver: SessionService, idleMs: number): Promise<void> {
  await screenSaver.command(`idle ${idleMs}`);
  const asked = screenSaver.calls.filter((c) => c === 'GetSessionIdleTime').length;
  await screenSaver.waitForCall('GetSessionIdleTime', asked + 2);
}

function shownWindows(pid: number): string[] {
  try {
    return execFileSync('xdotool', ['search', '--onlyvisible', '--pid', String(pid), '--name', '^Zentrel$'], { stdio: ['ignore', 'pipe', 'ignore'] })
      .toString().trim().split('\n').filter(Boolean);
  } catch {
    return []; // xdotool fails when it finds none
  }
}

/**
 * Session events the page receives on a channel of the test's own, in place of the interface's.
 * The host keeps one session channel, so this must come after the interface's own `listen`.
 */
async function listenToSession(app: DesktopApp): Promise<() => Promise<unknown[]>> {
  await app.session.execute(`window.__ZENTREL__.listen('session-test', (m) => (window.__sessionEvents ??= []).push(m));`);
  expect(await invoke(app.session, 'plugin:session|listen', { channel: '__CHANNEL__:session-test' })).toEqual({ ok: null });
  return () => app.session.execute<unknown[]>('return window.__sessionEvents ?? []');
}

describe('time away from the desk', () => {
  it('restarts a running work period on return, and withdraws an alert that came while away without a sound', { timeout: 240_000 }, async () => {
    const { home, bus, server } = await world.homeWithServer();
    const screenSaver = await SessionService.start(bus, 'screen-saver');
    world.defer(() => screenSaver.stop());
    const app = await world.start({ home, bus });
    const { session } = app;
    await oneMinuteWork(session);
    await countTones(session);
    // The interface turns watching on at start; the host then asks the screen saver.
    await screenSaver.waitForCall('GetSessionIdleTime');

    await clickOn(session, button(en.actions.start));
    await waitForPhase(session, 'working');
    const started = (await storedJson<TimerState>(session, 'zt.timer'))!;
    expect(started).toMatchObject({ durationMs: 60_000 });

    // Away and back a few seconds into the work period: it starts again in full.
    await sleep(3000);
    await reportIdle(screenSaver, AWAY_IDLE_MS);
    await reportIdle(screenSaver, 0);
    const restarted = await session.waitFor<TimerState>(
      `const t = JSON.parse(localStorage.getItem('zt.timer')); return t.endsAt >= arguments[0] + 2500 ? t : null`,
      SCREEN_TIMEOUT_MS,
      started.endsAt,
    );
    expect(restarted).toMatchObject({ phase: 'working', durationMs: 60_000 });
    expect(restarted.endsAt! - Date.now()).toBeGreaterThan(50_000);

    // Away when the period ends: the alert waits silently, and on return work starts again.
    const tonesBefore = await tones(session);
    await reportIdle(screenSaver, AWAY_IDLE_MS);
    await session.waitFor(`return JSON.parse(localStorage.getItem('zt.timer')).phase === 'alert'`, restarted.endsAt! - Date.now() + SCREEN_TIMEOUT_MS);
    await sleep(1500);
    expect(await tones(session)).toBe(tonesBefore);

    await reportIdle(screenSaver, 0);
    await waitForPhase(session, 'working');
    await waitForTitle(session, en.app.title);
    const again = (await storedJson<TimerState>(session, 'zt.timer'))!;
    expect(again).toMatchObject({ phase: 'working', durationMs: 60_000 });
    expect(again.endsAt! - Date.now()).toBeGreaterThan(50_000);
    expect(await tones(session)).toBe(tonesBefore);
    // Any reminder that was posted is taken back.
    const methods = server.calls.map((call) => call.method);
    expect(methods.filter((m) => m === 'Notify').length).toBe(methods.filter((m) => m === 'CloseNotification').length);
  });

  it('hears sleep, wake and the lock from logind on the system bus, and only from logind', async () => {
    const { home, bus } = await world.homeWithServer();
    const systemBus = await startSystemBus(home);
    world.defer(() => systemBus.process.kill());
    const logind = await SessionService.start(systemBus, 'logind');
    world.defer(() => logind.stop());
    // Idle time from a service that says no one is idle, rather than from the X server.
    const screenSaver = await SessionService.start(bus, 'screen-saver');
    world.defer(() => screenSaver.stop());
    const app = await world.start({ home, bus, systemBus });
    await logind.waitForCall(process.env.XDG_SESSION_ID ? 'GetSession' : 'GetSessionByPID');
    // The interface turns watching on once it listens; the host then asks the screen saver. Before
    // that, the interface's own listen may still come and take the channel back.
    await screenSaver.waitForCall('GetSessionIdleTime');
    const events = await listenToSession(app);
    expect(await invoke(app.session, 'plugin:session|configure', { watchAway: true })).toEqual({ ok: null });

    // A peer that merely claims logind's interface is not believed.
    execFileSync('dbus-send', [`--bus=${systemBus.address}`, '--type=signal', '/org/freedesktop/login1',
      'org.freedesktop.login1.Manager.PrepareForSleep', 'boolean:false']);
    await logind.command('sleep 1');
    await logind.command('sleep 0');
    await logind.command('lock 1');
    await logind.command('lock 0');
    const expected = 5;
    await app.session.waitFor('return (window.__sessionEvents ?? []).length >= arguments[0]', SCREEN_TIMEOUT_MS, expected);
    await sleep(300);
    const seen = (await events()) as { kind: string; away?: boolean; awayMs?: number }[];
    expect(seen.map(({ awayMs, ...rest }) => ({ ...rest, ...(awayMs === undefined ? {} : { awayMs: 'n' }) }))).toEqual([
      { kind: 'away', away: true },
      { kind: 'away', away: false, awayMs: 'n' },
      { kind: 'wake' },
      { kind: 'away', away: true },
      { kind: 'away', away: false, awayMs: 'n' },
    ]);
    // Short absences, measured on a clock that counts sleep.
    for (const event of seen.filter((e) => e.awayMs !== undefined)) expect(event.awayMs).toBeLessThan(10_000);

    // With watching off, sleep is only a wake.
    expect(await invoke(app.session, 'plugin:session|configure', { watchAway: false })).toEqual({ ok: null });
    await logind.command('sleep 1');
    await logind.command('sleep 0');
    await app.session.waitFor('return window.__sessionEvents.length >= 6', SCREEN_TIMEOUT_MS);
    await sleep(300);
    expect((await events()).slice(5)).toEqual([{ kind: 'wake' }]);
  });

  it('shows the window when the reminder is clicked', async () => {
    const { home, bus, server } = await world.homeWithServer({ actions: true });
    let app = await world.start({ home, bus });
    await clickOn(app.session, button(en.actions.start));
    await waitForPhase(app.session, 'working');
    // The work period ends while the application is closed: the break is due at the next start.
    const timer = (await storedJson<TimerState>(app.session, 'zt.timer'))!;
    await storeJson(app.session, { 'zt.timer': { ...timer, endsAt: Date.now() - 1000 } });
    await sleep(1000);
    await app.quit();
    await app.stop({ keepHome: true });
    app = await world.start({ home, bus });
    await waitForPhase(app.session, 'alert');
    const [reminder] = await server.waitForCalls(1, SCREEN_TIMEOUT_MS);
    expect(reminder).toMatchObject({ method: 'Notify', summary: en.notify.breakTitle });
    expect(reminder.actions).toEqual(['default', '', 'go', en.notify.actionGo, 'snooze', en.notify.actionSnooze]);

    const [window] = shownWindows(app.pid);
    execFileSync('xdotool', ['windowunmap', '--sync', window]);
    expect(shownWindows(app.pid)).toEqual([]);
    await server.invoke(reminder.id, 'default');
    const until = Date.now() + SCREEN_TIMEOUT_MS;
    while (shownWindows(app.pid).length === 0 && Date.now() < until) await sleep(100);
    expect(shownWindows(app.pid)).toEqual([window]);
    // A click changes nothing else: the break still waits.
    await waitForPhase(app.session, 'alert');
  });
});
