import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import en from '../../store/locales/en.json';
import type { Settings, TimerState } from '../../store/records';
import { isRunning, sleep, waitForExit, type DesktopApp } from './harness/desktopApp';
import { button, clickOn, css, oneMinuteWork, SCREEN_TIMEOUT_MS, storedJson, waitForElement, waitForPhase } from './harness/screen';
import { shownEntries, StatusWatcher } from './harness/statusWatcher';
import { worldPerTest } from './harness/testWorld';

const world = worldPerTest();
const repo = resolve(__dirname, '../../..');
const closeWindowTool = process.env.ZENTREL_CLOSE_WINDOW ?? join(repo, 'build/host/tests/close_window');

/** The application's shown windows; none when it runs hidden. */
function shownWindows(pid: number): string[] {
  try {
    return execFileSync('xdotool', ['search', '--onlyvisible', '--pid', String(pid), '--name', '^Zentrel$'], {
      stdio: ['ignore', 'pipe', 'ignore'],
    })
      .toString()
      .trim()
      .split('\n');
  } catch {
    return [];
  }
}

async function until(what: string, done: () => boolean | Promise<boolean>, timeoutMs = SCREEN_TIMEOUT_MS): Promise<void> {
  const end = Date.now() + timeoutMs;
  while (!(await done())) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

/** Closes the window as a window manager's close button does. */
async function closeWindow(app: DesktopApp): Promise<void> {
  const [window] = shownWindows(app.pid);
  execFileSync(closeWindowTool, [window]);
  await until('the window to go', () => shownWindows(app.pid).length === 0);
}

const visibility = (app: DesktopApp) => app.session.execute<string>('return document.visibilityState');

/** The text a menu line shows for a template with a count, as a pattern. */
const counted = (template: string) => new RegExp(`^${template.replace('{{count}}', '\\d+')}$`);

describe('living in the background', () => {
  it('shows a status icon whose menu follows the timer, shows the window again and quits', { timeout: 120_000 }, async () => {
    const { home, bus } = await world.homeWithServer();
    const watcher = await StatusWatcher.start(bus);
    world.defer(() => watcher.stop());
    const app = await world.start({ home, bus });
    await waitForElement(app.session, button(en.actions.start));

    await watcher.waitForItem();
    const item = await watcher.item();
    expect(item).toMatchObject({ Title: 'Zentrel', Status: 'Active' });
    expect(String(item.IconThemePath)).toMatch(/hicolor\/scalable\/status$/);
    expect(existsSync(join(String(item.IconThemePath), `${String(item.IconName)}.svg`))).toBe(true);

    const labels = en.tray.labels;
    const entries = async () => shownEntries(await watcher.layout());
    await until('the idle menu', async () => (await entries())[0]?.label === en.tray.status.idle);
    expect(await entries()).toMatchObject([
      { label: en.tray.status.idle, enabled: false },
      { label: '---' },
      { label: labels.show, enabled: true },
      { label: labels.start, enabled: true },
      { label: labels.quit, enabled: true },
    ]);
    expect((await watcher.item()).IconName).toBe('com.zentrel.app-idle');

    const byLabel = async (label: string) => (await entries()).find((entry) => entry.label === label)!.id;
    await watcher.click(await byLabel(labels.start));
    await waitForPhase(app.session, 'working');
    await until('the working menu', async () => counted(en.tray.status.working_other).test((await entries())[0].label));
    expect((await entries()).slice(2).map((entry) => entry.label)).toEqual([labels.show, labels.stop, labels.breakNow, labels.quit]);
    expect((await watcher.item()).IconName).toBe('com.zentrel.app-working');

    // Closed, the window is gone from the screen and its page knows it is hidden; the process stays.
    await closeWindow(app);
    expect(isRunning(app.pid)).toBe(true);
    expect(await visibility(app)).toBe('hidden');
    await watcher.click(await byLabel(labels.show));
    await until('the window to come back', () => shownWindows(app.pid).length === 1);
    await until('the page to be visible', async () => (await visibility(app)) === 'visible');

    await watcher.click(await byLabel(labels.quit));
    await waitForExit(app.pid);
    await app.stop({ keepHome: true });
    const again = await world.start({ home, bus });
    expect(await storedJson<TimerState>(again.session, 'zt.timer')).toMatchObject({ phase: 'working' });
  });

  it('without a status icon host, says once where Zentrel went and still calls the break on time', { timeout: 300_000 }, async () => {
    const { home, bus, server } = await world.homeWithServer();
    const app = await world.start({ home, bus });
    await oneMinuteWork(app.session);
    await clickOn(app.session, button(en.actions.start));
    await waitForPhase(app.session, 'working');
    const timer = (await storedJson<TimerState>(app.session, 'zt.timer'))!;

    await closeWindow(app);
    const [notice] = await server.waitForCalls(1);
    expect(notice).toMatchObject({ method: 'Notify', summary: en.tray.hiddenNotice.title, body: en.tray.hiddenNotice.body });

    // The break still comes on time from the hidden window, which stays hidden.
    const reminder = () => server.calls.findIndex((call) => call.method === 'Notify' && call.summary === en.notify.breakTitle);
    await until('the break reminder', () => reminder() >= 0, timer.endsAt! - Date.now() + SCREEN_TIMEOUT_MS);
    const lateness = server.arrivals[reminder()] - timer.endsAt!;
    expect(lateness).toBeGreaterThanOrEqual(0);
    expect(lateness).toBeLessThan(2000);
    expect(shownWindows(app.pid)).toEqual([]);
    expect(server.calls.filter((call) => call.summary === en.tray.hiddenNotice.title)).toHaveLength(1);
  });

  it('writes a valid start-at-login entry from the timer settings and removes it again', { timeout: 120_000 }, async () => {
    const app = await world.start();
    const { session } = app;
    const entry = join(app.home, 'config/autostart/com.zentrel.app.desktop');
    const autostartSwitch = { using: 'xpath', value: `//label[span[normalize-space(.)='${en.settings.startAtLogin}']]/input` } as const;
    await clickOn(session, css(`button[aria-label="${en.settings.title}"]`));

    await clickOn(session, autostartSwitch);
    await until('the entry', () => existsSync(entry));
    execFileSync('desktop-file-validate', [entry]);
    const exec = /^Exec=(.*)$/m.exec(readFileSync(entry, 'utf8'))?.[1];
    expect(exec).toMatch(/^".*\/bin\/zentrel" --hidden$/);
    await until('the setting on', async () => (await storedJson<Settings>(session, 'zt.settings'))?.startAtLogin === true);

    await clickOn(session, autostartSwitch);
    await until('the entry to go', () => !existsSync(entry));
    await until('the setting off', async () => (await storedJson<Settings>(session, 'zt.settings'))?.startAtLogin === false);
  });
});
