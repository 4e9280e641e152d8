/**
 * The session services a test owns (host/tests/tools/session_services.cpp): a screen saver on the
 * session bus that reports the idle time the test sets, and logind on a bus given to the
 * application as its system bus, which announces sleep and wake and this session's lock.
 */
import { type ChildProcess, spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { startSessionBus, type SessionBus } from './desktopApp';

const repo = resolve(__dirname, '../../../..');
const servicesBinary = process.env.ZENTREL_SESSION_SERVICES ?? join(repo, 'build/host/tests/session_services');

type Kind = 'screen-saver' | 'logind';

export class SessionService {
  /** The methods called on the service, in order. */
  readonly calls: string[] = [];
  private readonly done: string[] = [];

  private constructor(private readonly process: ChildProcess) {}

  static async start(bus: SessionBus, kind: Kind): Promise<SessionService> {
    const child = spawn(servicesBinary, [`--${kind}`], {
      stdio: ['pipe', 'pipe', 'inherit'],
      env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: bus.address },
    });
    const service = new SessionService(child);
    await new Promise<void>((ready, fail) => {
      createInterface({ input: child.stdout! }).on('line', (line) => {
        const record = JSON.parse(line) as { ready?: boolean; method?: string; done?: string };
        if (record.ready) ready();
        else if (record.method) service.calls.push(record.method);
        else if (record.done) service.done.push(record.done);
      });
      child.once('error', fail);
      child.once('exit', (code) => fail(new Error(`session service exited with ${code}`)));
    });
    return service;
  }

  /** Sends one command ("idle 400000", "sleep 1", …) and waits until it has taken effect. */
  async command(line: string, timeoutMs = 5000): Promise<void> {
    const seen = this.done.filter((d) => d === line).length;
    this.process.stdin!.write(`${line}\n`);
    const until = Date.now() + timeoutMs;
    while (this.done.filter((d) => d === line).length === seen) {
      if (Date.now() > until) throw new Error(`the session service did not do "${line}"`);
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  /** Waits until `method` has been called at least `count` times in all. */
  async waitForCall(method: string, count = 1, timeoutMs = 10_000): Promise<void> {
    const until = Date.now() + timeoutMs;
    while (this.calls.filter((c) => c === method).length < count) {
      if (Date.now() > until) throw new Error(`${method} was called ${this.calls.filter((c) => c === method).length} times, not ${count}`);
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  stop(): void {
    this.process.kill();
  }
}

/** A second private bus below `home`, to stand in for the system bus. */
export async function startSystemBus(home: string): Promise<SessionBus> {
  const dir = join(home, 'system-bus');
  mkdirSync(dir, { recursive: true });
  return startSessionBus(dir);
}
