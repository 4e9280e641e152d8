import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { CHANNEL_PREFIX, Channel, Resource, invoke } from '../../host/bridge';
import { loadBridge } from '../../host';
import { installFakeBridge, type FakeBridge } from '../engine/fakes';

let bridge: FakeBridge;
let remove: () => void;

beforeEach(() => {
  ({ bridge, remove } = installFakeBridge());
});
afterEach(() => remove());

describe('invoke', () => {
  it('forwards the command with an empty argument object by default and resolves with the answer', async () => {
    bridge.answers.set('notification_permission', () => 'denied');
    await expect(invoke('notification_permission')).resolves.toBe('denied');
    expect(bridge.calls).toEqual([{ cmd: 'notification_permission', args: {}, options: undefined }]);
  });

  it('rejects with the host’s error', async () => {
    bridge.answers.set('plugin:opener|open_url', () => {
      throw 'not allowed by scope';
    });
    await expect(invoke('plugin:opener|open_url', { url: 'https://example.org' })).rejects.toBe('not allowed by scope');
  });

  it('rejects, saying why, outside the desktop host', async () => {
    remove();
    await expect(invoke('show_notification', { title: 't', body: 'b' })).rejects.toThrow(/not running inside the Zentrel window/);
  });
});

describe('channels', () => {
  it('travel as their reference text, also nested, and receive what the host delivers', async () => {
    const seen: unknown[] = [];
    const channel = new Channel<{ event: string }>((message) => seen.push(message));
    await invoke('plugin:updater|download_and_install', { onEvent: channel, rid: 7, nested: { list: [channel] } });
    const reference = `${CHANNEL_PREFIX}${channel.id}`;
    expect(bridge.calls[0].args).toEqual({ onEvent: reference, rid: 7, nested: { list: [reference] } });

    bridge.deliver(channel.id, { event: 'Started' });
    bridge.deliver(channel.id, { event: 'Finished' });
    expect(seen).toEqual([{ event: 'Started' }, { event: 'Finished' }]);

    channel.close();
    bridge.deliver(channel.id, { event: 'Late' });
    expect(seen).toHaveLength(2);
  });

  it('get ids of their own and may have no listener', () => {
    const a = new Channel();
    const b = new Channel();
    expect(a.id).not.toBe(b.id);
    expect(() => bridge.deliver(a.id, 'progress')).not.toThrow();
  });
});

it('closes a resource through the resources plug-in with its id', async () => {
  await new Resource(42).close();
  expect(bridge.calls).toEqual([{ cmd: 'plugin:resources|close', args: { rid: 42 }, options: undefined }]);
});

it('loads the bridge module once, on demand', async () => {
  const first = loadBridge();
  expect(loadBridge()).toBe(first);
  expect((await first).invoke).toBe(invoke);
});
