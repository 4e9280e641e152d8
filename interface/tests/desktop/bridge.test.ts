import { describe, expect, it } from 'vitest';
import { invoke } from './harness/bridge';
import { NotificationBusMonitor } from './harness/busMonitor';
import { bareBinary } from './harness/desktopApp';
import { worldPerTest } from './harness/testWorld';

const world = worldPerTest();

async function startWithServer(options: { markup?: boolean; binary?: string } = {}) {
  const { home, bus, server } = await world.homeWithServer({ markup: options.markup });
  const app = await world.start({ home, bus, binary: options.binary });
  return { app, server, bus };
}

describe('reminders in the notification centre', () => {
  it('shows exactly the given texts, replaces the previous one and closes on request', async () => {
    const { app, server } = await startWithServer();
    expect(await invoke(app.session, 'show_notification', { title: 'Time to move!', body: 'Next: Neck rolls' }))
      .toEqual({ ok: true });
    const [first] = await server.waitForCalls(1);
    expect(first).toMatchObject({
      method: 'Notify', app: 'Zentrel', icon: 'com.zentrel.app', summary: 'Time to move!', body: 'Next: Neck rolls',
      hints: { 'desktop-entry': 'com.zentrel.app' }, timeout: 0,
    });

    await invoke(app.session, 'show_notification', { title: 'Time to move!', body: 'Next: Squats' });
    const calls = await server.waitForCalls(3);
    expect(calls.slice(1).map((c) => [c.method, c.body ?? c.id])).toEqual([
      ['CloseNotification', first.id],
      ['Notify', 'Next: Squats'],
    ]);

    expect(await invoke(app.session, 'close_notification')).toEqual({ ok: null });
    const [, , second, closed] = await server.waitForCalls(4);
    expect(closed).toEqual({ method: 'CloseNotification', id: second.id });
  });

  it('escapes the body for a server that reads markup', async () => {
    const { app, server } = await startWithServer({ markup: true });
    await invoke(app.session, 'show_notification', { title: 'A <b>title</b>', body: 'Next: <i>Lunges</i> & more' });
    const [call] = await server.waitForCalls(1);
    expect(call.summary).toBe('A <b>title</b>');
    expect(call.body).toBe('Next: &lt;i&gt;Lunges&lt;/i&gt; &amp; more');
  });

  it('reports the permission from whether a server is on the bus', async () => {
    const { app } = await startWithServer();
    expect(await invoke(app.session, 'notification_permission')).toEqual({ ok: 'granted' });
    expect(await invoke(app.session, 'request_notification_permission')).toEqual({ ok: 'granted' });
  });

  it('is denied when no notification server runs', async () => {
    const app = await world.start();
    expect(await invoke(app.session, 'notification_permission')).toEqual({ ok: 'denied' });
  });

  it('stays inert in the bare build-tree executable', async () => {
    const { app, server, bus } = await startWithServer({ binary: bareBinary });
    const monitor = await NotificationBusMonitor.start(bus);
    world.defer(() => monitor.stop());
    expect(await invoke(app.session, 'show_notification', { title: 'Time to move!', body: 'x' })).toEqual({ ok: true });
    // An active service would ask the server's capabilities before posting, and the bus before
    // answering this: so a call to the server would be routed before this answer.
    expect(await invoke(app.session, 'notification_permission')).toEqual({ ok: 'granted' });
    // Reading whether the desktop is in do-not-disturb (the server's Inhibited property) is
    // not using the service: only its own methods count.
    expect((await monitor.callsSoFar()).filter((member) => member !== 'Get')).toEqual([]);
    expect(server.calls).toEqual([]);
  });
});

describe('the grant', () => {
  it('refuses what the window was not granted and bad arguments', async () => {
    const app = await world.start();
    const cases: [string, Record<string, unknown>, RegExp][] = [
      ['plugin:process|exit', {}, /permission denied: `plugin:process\|exit` is not granted/],
      ['plugin:opener|open_url', { url: 'https://example.com/' }, /permission denied: .* may only open/],
      ['show_notification', {}, /invalid argument `title`/],
      ['show_notification', { title: 'x' }, /invalid argument `body`/],
      ['no_such_command', {}, /unknown command `no_such_command`/],
    ];
    for (const [cmd, args, error] of cases) {
      const answer = await invoke(app.session, cmd, args);
      expect('error' in answer && answer.error, cmd).toMatch(error);
    }
  });

  it('lets no document of another origin reach the host or replace the page', async () => {
    const { app, server } = await startWithServer();
    const call = `window.webkit.messageHandlers.zentrel.postMessage({cmd:'show_notification',args:{title:'foreign',body:'x'}})`;
    const state = await app.session.executeAsync<{ href: string; frames: number }>(`
      const done = arguments[arguments.length - 1];
      const frame = document.createElement('iframe');
      frame.src = 'data:text/html,<script>' + encodeURIComponent(arguments[0]) + '</script>';
      document.body.append(frame);
      window.open('data:text/html,<script>' + encodeURIComponent(arguments[0]) + '</script>');
      location.href = 'https://example.com/';
      setTimeout(() => done({ href: location.href, frames: window.length }), 1000);`, call);
    expect(state.href).toMatch(/^app:\/\/localhost\//);
    expect(await app.session.url()).toMatch(/^app:\/\/localhost\//);
    // The page's own reminder is posted after anything the foreign documents could have sent.
    await invoke(app.session, 'show_notification', { title: 'own', body: 'x' });
    await server.waitForCalls(1);
    expect(server.calls.map((c) => [c.method, c.summary])).toEqual([['Notify', 'own']]);
  });
});
