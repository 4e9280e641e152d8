/**
 * Watches the test's bus for calls to the notification name, whoever makes them and whether or
 * not the server records them. "Nothing was sent" is read after a call of the test's own has
 * been seen: the bus routes in order, so what was sent before it is in the record by then.
 */
import { type ChildProcess, execFileSync, spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import type { SessionBus } from './desktopApp';
import { SCREEN_TIMEOUT_MS } from './screen';

const NAME = 'org.freedesktop.Notifications';
/** The test's own call: one the application never makes. */
const MARK = 'GetServerInformation';

export class NotificationBusMonitor {
  /** The members called on the name, in the order the bus routed them, the test's marks left out. */
  readonly calls: string[] = [];
  private marks = 0;

  private constructor(
    private readonly bus: SessionBus,
    private readonly process: ChildProcess,
  ) {}

  static async start(bus: SessionBus): Promise<NotificationBusMonitor> {
    const child = spawn('dbus-monitor', ['--address', bus.address, '--monitor', `type='method_call',destination='${NAME}'`], {
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    const monitor = new NotificationBusMonitor(bus, child);
    createInterface({ input: child.stdout! }).on('line', (line) => {
      const member = /^method call .* member=(\w+)$/.exec(line)?.[1];
      if (member === MARK) monitor.marks++;
      else if (member) monitor.calls.push(member);
    });
    // Listening once its first mark is seen.
    await monitor.mark();
    return monitor;
  }

  /** Calls the name once and waits until the monitor has seen that call. */
  async mark(): Promise<void> {
    const seen = this.marks;
    // dbus-send, unlike gdbus, makes no introspection call first.
    execFileSync('dbus-send', [`--bus=${this.bus.address}`, '--print-reply', `--dest=${NAME}`,
      '/org/freedesktop/Notifications', `${NAME}.${MARK}`], { stdio: 'ignore' });
    const until = Date.now() + SCREEN_TIMEOUT_MS;
    while (this.marks === seen) {
      if (Date.now() > until) throw new Error('the bus monitor saw no mark');
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  /** The calls routed before a mark made now. */
  async callsSoFar(): Promise<string[]> {
    await this.mark();
    return [...this.calls];
  }

  stop(): void {
    this.process.kill();
  }
}
