/**
 * The status icon host a test owns on its private bus (host/tests/tools/status_watcher.cpp): it
 * owns org.kde.StatusNotifierWatcher, records the item that registers, and reads and clicks the
 * item's menu through com.canonical.dbusmenu on the test's request.
 */
import { type ChildProcess, spawn } from 'node:child_process';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import type { SessionBus } from './desktopApp';

const repo = resolve(__dirname, '../../../..');
const watcherBinary = process.env.ZENTREL_STATUS_WATCHER ?? join(repo, 'build/host/tests/status_watcher');

/** One menu entry as GetLayout gives it: its id, its properties, and its children. */
export interface MenuNode {
  id: number;
  label?: string;
  visible?: boolean;
  enabled?: boolean;
  type?: string;
  children: MenuNode[];
}

export interface WatcherOptions {
  /** Own the watcher's name but say no host is registered, as a panel-less session would. */
  noHost?: boolean;
}

type Answer = Record<string, unknown>;

export class StatusWatcher {
  /** Each item that registered: its bus name and object path. */
  readonly registrations: { service: string; path: string }[] = [];
  private readonly answers: Answer[] = [];

  private constructor(private readonly process: ChildProcess) {}

  static async start(bus: SessionBus, { noHost = false }: WatcherOptions = {}): Promise<StatusWatcher> {
    const child = spawn(watcherBinary, noHost ? ['--no-host'] : [], {
      stdio: ['pipe', 'pipe', 'inherit'],
      env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: bus.address },
    });
    const watcher = new StatusWatcher(child);
    await new Promise<void>((ready, fail) => {
      createInterface({ input: child.stdout! }).on('line', (line) => {
        const record = JSON.parse(line) as Answer;
        if (record.ready) ready();
        else if (record.registered) watcher.registrations.push(record.registered as { service: string; path: string });
        else watcher.answers.push(record);
      });
      child.once('error', fail);
      child.once('exit', (code) => fail(new Error(`status watcher exited with ${code}`)));
    });
    return watcher;
  }

  /** Waits until an item has registered. */
  async waitForItem(timeoutMs = 10_000): Promise<{ service: string; path: string }> {
    const until = Date.now() + timeoutMs;
    while (this.registrations.length === 0) {
      if (Date.now() > until) throw new Error('no status icon registered with the watcher');
      await new Promise((r) => setTimeout(r, 50));
    }
    return this.registrations[this.registrations.length - 1];
  }

  private async ask(request: string): Promise<Answer> {
    const before = this.answers.length;
    this.process.stdin!.write(`${request}\n`);
    const until = Date.now() + 10_000;
    while (this.answers.length === before) {
      if (Date.now() > until) throw new Error(`the status watcher did not answer "${request}"`);
      await new Promise((r) => setTimeout(r, 20));
    }
    const answer = this.answers[before];
    if (answer.error) throw new Error(`status watcher: ${String(answer.error)}`);
    return answer;
  }

  /** The item's StatusNotifierItem properties (Title, IconName, IconThemePath, Menu, ...). */
  async item(): Promise<Record<string, unknown>> {
    return (await this.ask('item')).item as Record<string, unknown>;
  }

  /** The item's whole menu tree. */
  async layout(): Promise<MenuNode> {
    return (await this.ask('layout')).layout as MenuNode;
  }

  /** Clicks the menu entry with this id, as a panel does. */
  async click(id: number): Promise<void> {
    await this.ask(`click ${id}`);
  }

  stop(): void {
    this.process.kill();
  }
}

/** The entries a panel would show: visible ones, in order, as their labels (or "---"). */
export function shownEntries(root: MenuNode): { id: number; label: string; enabled: boolean }[] {
  return root.children
    .filter((node) => node.visible !== false)
    .map((node) => ({ id: node.id, label: node.type === 'separator' ? '---' : (node.label ?? ''), enabled: node.enabled !== false }));
}
