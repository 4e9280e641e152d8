// What one end-to-end test starts: a private bus with a notification server on it and the
// application's windows. All of it is ended after the test, also when the test failed half-way.
import { afterEach } from 'vitest';
import { DesktopApp, mkHome, startSessionBus, type SessionBus, type StartOptions } from './desktopApp';
import { NotificationServer, type NotificationServerOptions } from './notificationServer';

export class TestWorld {
  private readonly ends: (() => unknown)[] = [];

  /** A fresh home with its own session bus, on which a notification server owns the name. */
  async homeWithServer(options: NotificationServerOptions = {}): Promise<{ home: string; bus: SessionBus; server: NotificationServer }> {
    const home = mkHome();
    const bus = await startSessionBus(home);
    this.ends.push(() => bus.process.kill());
    const server = await NotificationServer.start(bus, options);
    this.ends.push(() => server.stop());
    return { home, bus, server };
  }

  /** Starts the application; it is stopped after the test unless it ended before. */
  async start(options: StartOptions = {}): Promise<DesktopApp> {
    const app = await DesktopApp.start(options);
    this.ends.push(() => app.stop());
    return app;
  }

  /** Runs `end` after the test with the rest, for what a test starts by other means. */
  defer(end: () => unknown): void {
    this.ends.push(end);
  }

  /** Ends everything in the reverse order of starting: windows first, the bus last. */
  async end(): Promise<void> {
    for (const end of this.ends.splice(0).reverse()) await end();
  }
}

/** A world for each test of the file, ended after it. */
export function worldPerTest(): TestWorld {
  const world = new TestWorld();
  afterEach(() => world.end());
  return world;
}
