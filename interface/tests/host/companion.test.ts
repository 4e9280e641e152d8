import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { loadBridge } from '../../host';
import { connectCompanion, sessionEventFrom, trayCommandFrom, type CompanionHandlers } from '../../host/companion';
import { installFakeBridge, settle, type FakeBridge } from '../engine/fakes';

let bridge: FakeBridge;
let remove: () => void;

beforeAll(async () => {
  await loadBridge();
});

beforeEach(() => {
  ({ bridge, remove } = installFakeBridge());
});
afterEach(() => remove());

describe('messages from the host', () => {
  it.each<[unknown, unknown]>([
    [{ command: 'start' }, 'start'],
    [{ command: 'break_now' }, 'break_now'],
    [{ command: 'show' }, null],
    [{ command: 'toString' }, null],
    ['start', null],
    [null, null],
  ])('tray message %j reads as %j', (message, command) => {
    expect(trayCommandFrom(message)).toBe(command);
  });

  it.each<[unknown, unknown]>([
    [{ kind: 'wake' }, { kind: 'wake' }],
    [{ kind: 'away', away: true, awayMs: 9 }, { kind: 'away', away: true }],
    [{ kind: 'away', away: false, awayMs: 360000 }, { kind: 'away', away: false, awayMs: 360000 }],
    [{ kind: 'away', away: false }, null],
    [{ kind: 'away', away: false, awayMs: -1 }, null],
    [{ kind: 'away', away: false, awayMs: '360000' }, null],
    [{ kind: 'away', away: 'no', awayMs: 1 }, null],
    [{ kind: 'reminder', action: 'go' }, { kind: 'reminder', action: 'go' }],
    [{ kind: 'reminder', action: 'default' }, { kind: 'reminder', action: 'default' }],
    [{ kind: 'reminder', action: 'delete' }, null],
    [{ kind: 'sleep' }, null],
    [[], null],
  ])('session message %j reads as %j', (message, event) => {
    expect(sessionEventFrom(message)).toEqual(event);
  });
});

describe('the companion', () => {
  const handlers = () => ({
    onTrayCommand: vi.fn<CompanionHandlers['onTrayCommand']>(),
    onSessionEvent: vi.fn<CompanionHandlers['onSessionEvent']>(),
  });

  it('listens on a tray and a session channel and hands on only well-formed messages', async () => {
    const seen = handlers();
    const companion = connectCompanion(loadBridge, seen);
    await settle();
    const [tray, session] = bridge.calls.map((call) => [call.cmd, String(call.args?.channel).replace('__CHANNEL__:', '')]);
    expect([tray?.[0], session?.[0]]).toEqual(['plugin:tray|listen', 'plugin:session|listen']);
    bridge.deliver(tray![1]!, { command: 'snooze' });
    bridge.deliver(tray![1]!, { command: 'quit' });
    bridge.deliver(session![1]!, { kind: 'wake' });
    bridge.deliver(session![1]!, { kind: 'away' });
    expect(seen.onTrayCommand.mock.calls).toEqual([['snooze']]);
    expect(seen.onSessionEvent.mock.calls).toEqual([[{ kind: 'wake' }]]);

    companion.dispose();
    expect(bridge.channels.size).toBe(0);
  });

  it('sends the menu and the switches, and reads the answers', async () => {
    bridge.answers.set('plugin:tray|configure', () => ({ statusIconHost: true }));
    bridge.answers.set('plugin:autostart|get', () => ({ enabled: true }));
    bridge.answers.set('plugin:autostart|set', (args) => ({ enabled: args?.enabled }));
    const companion = connectCompanion(loadBridge, handlers());
    const menu = {
      status: 'Break in 24 min',
      phase: 'working' as const,
      labels: { show: 'Show', start: 'Start', stop: 'Stop', breakNow: 'Break', snooze: 'Snooze', quit: 'Quit' },
      items: { start: false, stop: true, breakNow: true, snooze: false },
    };
    companion.setMenu(menu);
    companion.configureSession(false);
    const notice = { title: 'Zentrel keeps running', body: 'Open Zentrel again from the applications menu.' };
    await expect(companion.configureTray(true, notice)).resolves.toBe(true);
    await expect(companion.configureTray(false)).resolves.toBe(true);
    await expect(companion.autostartEnabled()).resolves.toBe(true);
    await expect(companion.setAutostart(false)).resolves.toBe(false);
    const sent = bridge.calls.filter((call) => !call.cmd.endsWith('|listen')).map((call) => [call.cmd, call.args]);
    expect(sent).toEqual([
      ['plugin:tray|set_menu', menu],
      ['plugin:session|configure', { watchAway: false }],
      ['plugin:tray|configure', { keepRunning: true, hiddenNotice: notice }],
      ['plugin:tray|configure', { keepRunning: false }],
      ['plugin:autostart|get', {}],
      ['plugin:autostart|set', { enabled: false }],
    ]);
  });

  it('passes on the host’s reason when start at login cannot be changed, and reads a failed configure as no icon host', async () => {
    const reason = 'Could not write /home/u/.config/autostart/com.zentrel.app.desktop: Permission denied';
    bridge.answers.set('plugin:autostart|set', () => {
      throw reason;
    });
    bridge.answers.set('plugin:autostart|get', () => ({ enabled: 'yes' }));
    bridge.answers.set('plugin:tray|configure', () => {
      throw 'unknown command';
    });
    const companion = connectCompanion(loadBridge, handlers());
    await expect(companion.setAutostart(true)).rejects.toBe(reason);
    await expect(companion.autostartEnabled()).rejects.toThrow(/no start-at-login state/);
    await expect(companion.configureTray(true)).resolves.toBe(false);
  });
});
