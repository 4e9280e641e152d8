// Starting a subject for one measured run: a fresh home, a private session bus with nothing on it,
// and either the plain executable or WebKitWebDriver driving it.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { processTree } from './procfs.mjs';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// No service files: nothing is started on demand, so only the subject's own processes run.
const BUS_CONFIG = `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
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

/** A home directory and a session bus that outlive one or more runs of a subject. */
export class Home {
  static async create() {
    const dir = mkdtempSync(join(tmpdir(), 'zentrel-bench-'));
    const config = join(dir, 'bus.conf');
    writeFileSync(config, BUS_CONFIG);
    const bus = spawn('dbus-daemon', [`--config-file=${config}`, '--nofork', '--print-address=1'], {
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    const address = await new Promise((resolve, reject) => {
      let text = '';
      bus.stdout.on('data', (chunk) => {
        text += chunk.toString();
        if (text.includes('\n')) resolve(text.split('\n')[0].trim());
      });
      bus.once('exit', (code) => reject(new Error(`dbus-daemon exited with ${code}`)));
    });
    return new Home(dir, bus, address);
  }

  constructor(dir, bus, busAddress) {
    this.dir = dir;
    this.bus = bus;
    this.busAddress = busAddress;
  }

  env() {
    return {
      ...process.env,
      DBUS_SESSION_BUS_ADDRESS: this.busAddress,
      HOME: this.dir,
      XDG_DATA_HOME: join(this.dir, 'data'),
      XDG_CACHE_HOME: join(this.dir, 'cache'),
      XDG_CONFIG_HOME: join(this.dir, 'config'),
      XDG_RUNTIME_DIR: this.dir,
      LANG: 'en_US.UTF-8',
      LANGUAGE: 'en',
      NO_AT_BRIDGE: '1',
    };
  }

  dispose() {
    this.bus.kill();
    // A web process still exiting may write to its shader cache in here meanwhile; a home that
    // cannot be removed is left in the temporary folder rather than ending the whole run.
    try {
      rmSync(this.dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    } catch (error) {
      process.stderr.write(`left ${this.dir} behind: ${error.message}\n`);
    }
  }
}

function isRunning(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

/** Ends a process tree: SIGTERM to its root, then SIGKILL to whatever is left after a while. */
export async function endTree(rootPid) {
  const tree = processTree(rootPid);
  try {
    process.kill(rootPid, 'SIGTERM');
  } catch {
    // already gone
  }
  const until = Date.now() + 10_000;
  while (tree.some(isRunning) && Date.now() < until) await sleep(50);
  for (const pid of tree.filter(isRunning)) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // ended meanwhile
    }
  }
}

/** Runs the executable itself, as a desktop would. */
export function startPlain(home, binary, args = []) {
  const child = spawn(binary, args, { env: home.env(), stdio: ['ignore', 'ignore', 'ignore'] });
  return { pid: child.pid, child, stop: () => endTree(child.pid) };
}

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      server.close(() => (typeof address === 'object' && address ? resolve(address.port) : reject(new Error('no port'))));
    });
  });
}

async function request(baseUrl, method, path, body) {
  const response = await fetch(baseUrl + path, {
    method,
    headers: body === undefined ? undefined : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const json = await response.json();
  if (!response.ok) throw new Error(`${method} ${path}: ${json.value?.error ?? response.status} ${json.value?.message ?? ''}`);
  return json.value;
}

/** The executable under WebKitWebDriver: the page can be read and driven. */
export async function startDriven(home, binary, args) {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env: home.env(), stdio: ['ignore', 'ignore', 'ignore'] });
  const baseUrl = `http://127.0.0.1:${port}`;
  const until = Date.now() + 15_000;
  for (;;) {
    try {
      if ((await fetch(`${baseUrl}/status`)).ok) break;
    } catch {
      // not listening yet
    }
    if (Date.now() > until) throw new Error('WebKitWebDriver did not start');
    await sleep(50);
  }
  const { sessionId } = await request(baseUrl, 'POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args } } },
  });
  const pid = Number(execFileSync('pgrep', ['-P', String(driver.pid)]).toString().trim().split('\n')[0]);
  const call = (method, path, body) => request(baseUrl, method, `/session/${sessionId}${path}`, body);
  const session = {
    pid,
    /** Runs `script` as a function body in the page. */
    execute: (script, ...scriptArgs) => call('POST', '/execute/sync', { script, args: scriptArgs }),
    /** Polls `script` until it returns a truthy value. */
    async waitFor(script, timeoutMs, ...scriptArgs) {
      const deadline = Date.now() + timeoutMs;
      for (;;) {
        let value = null;
        try {
          value = await session.execute(script, ...scriptArgs);
        } catch {
          // the document is being replaced
        }
        if (value) return value;
        if (Date.now() > deadline) throw new Error(`timed out waiting for: ${script}`);
        await sleep(25);
      }
    },
    /** Closes the window as a user would; the subject ends with it. */
    async quit() {
      try {
        await call('DELETE', '');
      } catch {
        // the window is already gone
      }
      const deadline = Date.now() + 10_000;
      while (isRunning(pid) && Date.now() < deadline) await sleep(50);
      await endTree(pid);
      driver.kill();
    },
  };
  return session;
}

/** The subject's visible top-level windows. */
export function visibleWindows(pid) {
  try {
    return execFileSync('xdotool', ['search', '--onlyvisible', '--pid', String(pid), '--name', '.'])
      .toString()
      .trim()
      .split('\n')
      .filter(Boolean);
  } catch {
    return [];
  }
}

/**
 * Minimises the window the way X11 does it: Xvfb runs no window manager, so the unmap that a
 * window manager performs on iconify is made directly. The page sees itself hidden either way.
 */
export function minimise(pid) {
  const windows = visibleWindows(pid);
  for (const window of windows) execFileSync('xdotool', ['windowunmap', '--sync', window]);
  return windows.length;
}
