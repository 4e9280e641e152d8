/**
 * Starts the real executable for one test: a private session bus, a fresh data directory and
 * WebKitWebDriver driving the window. The X server comes from the caller (xvfb-run).
 */
import { type ChildProcess, execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { WebDriverSession } from './webdriver';

const repo = resolve(__dirname, '../../../..');

/** The test variant, installed into its stage prefix by scripts/test.sh. */
export const installedBinary =
  process.env.ZENTREL_INSTALLED_BINARY ?? join(repo, 'build-automation/stage/bin/zentrel');
/** The same executable where the build left it: no desktop entry beside it, so no identity. */
export const bareBinary = process.env.ZENTREL_BARE_BINARY ?? join(repo, 'build-automation/host/zentrel');

// A bus with no service files: nothing is auto-started, so only what a test runs answers.
const busConfig = `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`;

/** A fresh directory for one run's data, cache and bus. */
export function mkHome(): string {
  return mkdtempSync(join(tmpdir(), 'zentrel-e2e-'));
}

export interface SessionBus {
  address: string;
  process: ChildProcess;
}

/**
 * The environment Zentrel runs in under test: its own bus and its own XDG folders below `home`;
 * a private bus in place of the system bus when the test gives one.
 */
export function appEnvironment(home: string, bus: SessionBus, systemBus?: SessionBus): NodeJS.ProcessEnv {
  return {
    ...process.env,
    ...(systemBus ? { DBUS_SYSTEM_BUS_ADDRESS: systemBus.address } : {}),
    DBUS_SESSION_BUS_ADDRESS: bus.address,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    XDG_CONFIG_HOME: join(home, 'config'),
    NO_AT_BRIDGE: '1',
  };
}

export async function startSessionBus(dir: string): Promise<SessionBus> {
  const config = join(dir, 'bus.conf');
  writeFileSync(config, busConfig);
  // Its standard error only complains that root may not raise the file limit.
  const bus = spawn('dbus-daemon', [`--config-file=${config}`, '--nofork', '--print-address=1'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const address = await new Promise<string>((resolveAddress, reject) => {
    let text = '';
    bus.stdout!.on('data', (chunk: Buffer) => {
      text += chunk.toString();
      const line = text.split('\n')[0];
      if (text.includes('\n')) resolveAddress(line.trim());
    });
    bus.once('exit', (code) => reject(new Error(`dbus-daemon exited with ${code}`)));
  });
  return { address, process: bus };
}

async function freePort(): Promise<number> {
  return new Promise((resolvePort, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      server.close(() => (typeof address === 'object' && address ? resolvePort(address.port) : reject()));
    });
  });
}

async function waitForDriver(baseUrl: string): Promise<void> {
  const until = Date.now() + 15_000;
  while (Date.now() < until) {
    try {
      const response = await fetch(`${baseUrl}/status`);
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    await sleep(100);
  }
  throw new Error('WebKitWebDriver did not start');
}

export function sleep(ms: number): Promise<void> {
  return new Promise((r) => setTimeout(r, ms));
}

export function isRunning(pid: number): boolean {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

export async function waitForExit(pid: number, timeoutMs = 15_000): Promise<void> {
  const until = Date.now() + timeoutMs;
  while (isRunning(pid)) {
    if (Date.now() > until) throw new Error(`process ${pid} did not exit`);
    await sleep(50);
  }
}

export interface StartOptions {
  binary?: string;
  /** Reuse a data directory (to start again after a quit); a fresh one otherwise. */
  home?: string;
  /** Reuse a bus (a notification server may already own its name on it). */
  bus?: SessionBus;
  /** A bus given to the application as its system bus. */
  systemBus?: SessionBus;
}

/** One run of the application under WebDriver. */
export class DesktopApp {
  private constructor(
    readonly session: WebDriverSession,
    readonly home: string,
    readonly bus: SessionBus,
    private readonly ownsBus: boolean,
    private readonly driver: ChildProcess,
    readonly pid: number,
  ) {}

  static async start(options: StartOptions = {}): Promise<DesktopApp> {
    if (!process.env.DISPLAY) throw new Error('no DISPLAY: run the desktop tests under xvfb-run');
    const home = options.home ?? mkHome();
    const bus = options.bus ?? (await startSessionBus(home));
    // As if someone had just moved the pointer: the X server's idle time, which the application
    // reads where no session service tells it, would otherwise grow over the whole suite.
    execFileSync('xdotool', ['mousemove_relative', '--', '1', '0']);
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
      stdio: ['ignore', 'ignore', 'inherit'],
      env: appEnvironment(home, bus, options.systemBus),
    });
    const baseUrl = `http://127.0.0.1:${port}`;
    await waitForDriver(baseUrl);
    const session = await WebDriverSession.create(baseUrl, {
      'webkitgtk:browserOptions': { binary: options.binary ?? installedBinary, args: ['--automation'] },
    });
    const pid = Number(execFileSync('pgrep', ['-P', String(driver.pid)]).toString().trim().split('\n')[0]);
    const app = new DesktopApp(session, home, bus, !options.bus, driver, pid);
    await session.waitFor('return document.readyState === "complete"');
    return app;
  }

  /** Closes the window as a user would; the application ends with it. */
  async quit(): Promise<void> {
    await this.session.delete();
    await waitForExit(this.pid);
    await this.stopDriver();
  }

  /** Presses Ctrl+Q in the window, as a user quits. */
  async pressQuitKeys(): Promise<void> {
    const window = execFileSync('xdotool', ['search', '--onlyvisible', '--pid', String(this.pid), '--name', '^Zentrel$'])
      .toString().trim().split('\n')[0];
    execFileSync('xdotool', ['windowfocus', '--sync', window]);
    execFileSync('xdotool', ['key', '--clearmodifiers', 'ctrl+q']);
    await waitForExit(this.pid);
    await this.stopDriver();
  }

  /** Ends the application with a signal, as a session logout or `kill` would. */
  async signal(signal: NodeJS.Signals): Promise<void> {
    process.kill(this.pid, signal);
    await waitForExit(this.pid);
    await this.stopDriver();
  }

  /** Ends everything this run started; the data directory is removed unless `keepHome`. */
  async stop({ keepHome = false } = {}): Promise<void> {
    if (isRunning(this.pid)) {
      try {
        await this.session.delete();
      } catch {
        process.kill(this.pid, 'SIGKILL');
      }
      await waitForExit(this.pid).catch(() => process.kill(this.pid, 'SIGKILL'));
    }
    await this.stopDriver();
    if (this.ownsBus) this.bus.process.kill();
    if (!keepHome) rmSync(this.home, { recursive: true, force: true });
  }

  private async stopDriver(): Promise<void> {
    if (this.driver.exitCode === null && this.driver.signalCode === null) {
      this.driver.kill();
      await new Promise((r) => this.driver.once('exit', r));
    }
  }
}
