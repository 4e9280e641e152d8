/** The notification server a test owns on its private bus; it records every call it receives. */
import { type ChildProcess, spawn } from 'node:child_process';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import type { SessionBus } from './desktopApp';

const repo = resolve(__dirname, '../../../..');
const serverBinary = process.env.ZENTREL_NOTIFICATION_SERVER ?? join(repo, 'build/host/tests/notification_server');

export interface NotificationCall {
  method: 'Notify' | 'CloseNotification';
  id: number;
  app?: string;
  icon?: string;
  summary?: string;
  body?: string;
  hints?: Record<string, string>;
  /** The expiry the reminder was sent with, in milliseconds (0: until closed). */
  timeout?: number;
  /** Action keys and labels, in pairs. */
  actions?: string[];
}

export interface NotificationServerOptions {
  /** Announce the body-markup capability, as servers that read markup do. */
  markup?: boolean;
  /** Announce the actions capability, as servers that show buttons do. */
  actions?: boolean;
}

export class NotificationServer {
  readonly calls: NotificationCall[] = [];
  /** When each call's record arrived here (epoch ms), by the call's index. */
  readonly arrivals: number[] = [];

  private constructor(private readonly process: ChildProcess) {}

  private readonly invoked: number[] = [];
  private readonly inhibitions: boolean[] = [];

  static async start(bus: SessionBus, { markup = false, actions = false }: NotificationServerOptions = {}): Promise<NotificationServer> {
    const args = [...(markup ? ['--markup'] : []), ...(actions ? ['--actions'] : [])];
    const child = spawn(serverBinary, args, {
      stdio: ['pipe', 'pipe', 'inherit'],
      env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: bus.address },
    });
    const server = new NotificationServer(child);
    await new Promise<void>((ready, fail) => {
      createInterface({ input: child.stdout! }).on('line', (line) => {
        const record = JSON.parse(line) as NotificationCall & { ready?: boolean; invoked?: number; inhibited?: boolean };
        if (record.ready) ready();
        else if (record.invoked !== undefined) server.invoked.push(record.invoked);
        else if (record.inhibited !== undefined) server.inhibitions.push(record.inhibited);
        else {
          server.calls.push(record);
          server.arrivals.push(Date.now());
        }
      });
      child.once('error', fail);
      child.once('exit', (code) => fail(new Error(`notification server exited with ${code}`)));
    });
    return server;
  }

  /** Waits until `count` calls have arrived (or fails after the timeout). */
  async waitForCalls(count: number, timeoutMs = 5000): Promise<NotificationCall[]> {
    const until = Date.now() + timeoutMs;
    while (this.calls.length < count) {
      if (Date.now() > until) throw new Error(`expected ${count} calls, got ${JSON.stringify(this.calls)}`);
      await new Promise((r) => setTimeout(r, 50));
    }
    return this.calls;
  }

  /** Emits ActionInvoked for reminder `id`, as a click on it ("default") or on a button does. */
  async invoke(id: number, action: string): Promise<void> {
    const seen = this.invoked.length;
    this.process.stdin!.write(`invoke ${id} ${action}\n`);
    const until = Date.now() + 5000;
    while (this.invoked.length === seen) {
      if (Date.now() > until) throw new Error('the notification server did not emit ActionInvoked');
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  /** Turns do-not-disturb on or off: the Inhibited property, announced with PropertiesChanged. */
  async inhibit(on: boolean): Promise<void> {
    const seen = this.inhibitions.length;
    this.process.stdin!.write(`inhibit ${on ? 1 : 0}\n`);
    const until = Date.now() + 5000;
    while (this.inhibitions.length === seen) {
      if (Date.now() > until) throw new Error('the notification server did not change Inhibited');
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  stop(): void {
    this.process.kill();
  }
}
