import { type ChildProcess, execFileSync, spawn } from 'node:child_process';
import { join, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { appEnvironment, isRunning, mkHome, sleep, startSessionBus, waitForExit } from './harness/desktopApp';
import { SCREEN_TIMEOUT_MS } from './harness/screen';
import { worldPerTest } from './harness/testWorld';

const world = worldPerTest();

const repo = resolve(__dirname, '../../..');
/** The build that ships: no WebDriver, one instance per session. */
const releaseBinary = process.env.ZENTREL_RELEASE_BINARY ?? join(repo, 'build/host/zentrel');

function xdotool(...args: string[]): string {
  return execFileSync('xdotool', args, { stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim();
}

/** The application's shown windows on this display; xdotool fails when it finds none. */
function shownWindows(): string[] {
  try {
    return xdotool('search', '--onlyvisible', '--name', '^Zentrel$').split('\n');
  } catch {
    return [];
  }
}

async function waitForShownWindow(): Promise<string> {
  const until = Date.now() + SCREEN_TIMEOUT_MS;
  while (shownWindows().length === 0) {
    if (Date.now() > until) throw new Error('no window was shown');
    await sleep(100);
  }
  return shownWindows()[0];
}

/** How the process ended; fails when it is still running after the timeout. */
async function exitOf(child: ChildProcess): Promise<{ code: number | null; signal: NodeJS.Signals | null }> {
  if (child.exitCode !== null || child.signalCode !== null) return { code: child.exitCode, signal: child.signalCode };
  return new Promise((exited, failed) => {
    const timer = setTimeout(() => failed(new Error(`process ${child.pid} is still running`)), SCREEN_TIMEOUT_MS);
    child.once('exit', (code, signal) => {
      clearTimeout(timer);
      exited({ code, signal });
    });
  });
}

describe('the shipped executable', () => {
  it('presents the running window on a second launch instead of starting again', async () => {
    const home = mkHome();
    const bus = await startSessionBus(home);
    world.defer(() => bus.process.kill());
    const env = appEnvironment(home, bus);
    const launch = () => {
      const child = spawn(releaseBinary, [], { env, stdio: 'ignore' });
      world.defer(async () => {
        if (!isRunning(child.pid!)) return;
        child.kill('SIGTERM');
        await waitForExit(child.pid!).catch(() => child.kill('SIGKILL'));
      });
      return child;
    };

    const first = launch();
    const window = await waitForShownWindow();
    // No window manager runs under Xvfb; minimising is the unmapping one would do.
    xdotool('windowunmap', '--sync', window);
    expect(shownWindows()).toEqual([]);

    const second = launch();
    expect(await exitOf(second)).toEqual({ code: 0, signal: null });
    expect(await waitForShownWindow()).toBe(window);
    expect(shownWindows()).toEqual([window]);
    expect(xdotool('getwindowfocus', '-f')).toBe(window);
    expect(isRunning(first.pid!)).toBe(true);
  });
});
