// Fakes for the engine's platform: an audio output that records every note,
// the desktop host's bridge global, and a store in memory.
import { LocalStore } from '../../store/localStore';
import type { AudioNodeLike, AudioOutput, GainNodeLike, OscillatorNodeLike } from '../../engine/soundCues';
import type { HostBridgeGlobal } from '../../host/bridgeGlobal';
import { MemoryStorage } from '../store/fakeStorage';

export type Ramp = { kind: 'set' | 'exp'; value: number; time: number };

class FakeParam {
  readonly events: Ramp[] = [];
  setValueAtTime(value: number, time: number) {
    this.events.push({ kind: 'set', value, time });
  }
  exponentialRampToValueAtTime(value: number, time: number) {
    this.events.push({ kind: 'exp', value, time });
  }
}

class FakeNode implements AudioNodeLike {
  readonly outputs: AudioNodeLike[] = [];
  disconnected = false;
  connect(destination: AudioNodeLike) {
    this.outputs.push(destination);
  }
  disconnect() {
    this.disconnected = true;
  }
}

export class FakeGain extends FakeNode implements GainNodeLike {
  readonly gain = new FakeParam();
}

export class FakeOscillator extends FakeNode implements OscillatorNodeLike {
  type: OscillatorType = 'sine';
  readonly frequency = new FakeParam();
  startAt: number | null = null;
  stopAt: number | null = null;
  ended = false;
  /** Stop calls after the one that scheduled the end, as the cue's stop makes them. */
  stoppedEarly = 0;
  private readonly endedListeners = new Set<() => void>();

  start(when = 0) {
    this.startAt = when;
  }
  stop(when?: number) {
    if (this.ended) throw new DOMException('already stopped', 'InvalidStateError');
    if (this.stopAt === null && when !== undefined) this.stopAt = when;
    else this.stoppedEarly += 1;
  }
  addEventListener(_type: 'ended', listener: () => void) {
    this.endedListeners.add(listener);
  }
  removeEventListener(_type: 'ended', listener: () => void) {
    this.endedListeners.delete(listener);
  }
  /** What the audio thread does when the scheduled stop time passes. */
  end() {
    this.ended = true;
    for (const listener of [...this.endedListeners]) listener();
  }
  get listening() {
    return this.endedListeners.size;
  }
  get freq() {
    return this.frequency.events[0]?.value;
  }
}

/** An audio output whose clock follows the (fake) wall clock from its creation. */
export class FakeAudioContext implements AudioOutput {
  readonly oscillators: FakeOscillator[] = [];
  readonly gains: FakeGain[] = [];
  readonly destination = new FakeNode();
  state: AudioContextState = 'suspended';
  resumeCalls = 0;
  private readonly createdAt = Date.now();

  get currentTime() {
    return (Date.now() - this.createdAt) / 1000;
  }
  resume() {
    this.resumeCalls += 1;
    this.state = 'running';
    return Promise.resolve();
  }
  createOscillator() {
    const tone = new FakeOscillator();
    this.oscillators.push(tone);
    return tone;
  }
  createGain() {
    const gain = new FakeGain();
    this.gains.push(gain);
    return gain;
  }
  /** Ends every note whose stop time is at or before the clock. */
  endNotesDue() {
    for (const tone of this.oscillators) {
      if (!tone.ended && tone.stopAt !== null && tone.stopAt <= this.currentTime + 1e-9) tone.end();
    }
  }
}

export type BridgeCall = { cmd: string; args: Record<string, unknown> | undefined; options: unknown };

/** The desktop host's global, answering from a table of handlers. */
export class FakeBridge implements HostBridgeGlobal {
  readonly calls: BridgeCall[] = [];
  readonly channels = new Map<string, (message: unknown) => void>();
  readonly answers = new Map<string, (args: Record<string, unknown> | undefined) => unknown>();

  invoke(cmd: string, args?: Record<string, unknown>, options?: unknown): Promise<unknown> {
    this.calls.push({ cmd, args, options });
    const answer = this.answers.get(cmd);
    if (!answer) return Promise.resolve(null);
    try {
      return Promise.resolve(answer(args));
    } catch (error) {
      return Promise.reject(error);
    }
  }
  listen(channel: string, callback: (message: unknown) => void) {
    this.channels.set(channel, callback);
  }
  unlisten(channel: string) {
    this.channels.delete(channel);
  }
  /** What the host does to send a channel an event. */
  deliver(channel: string, message: unknown) {
    this.channels.get(channel)?.(message);
  }
  commands() {
    return this.calls.map((call) => call.cmd);
  }
}

/** Puts a fresh fake bridge where the host puts its global; returns it with the removal. */
export function installFakeBridge(): { bridge: FakeBridge; remove: () => void } {
  const bridge = new FakeBridge();
  Object.defineProperty(globalThis, '__ZENTREL__', { value: bridge, configurable: true, writable: false });
  return { bridge, remove: () => Reflect.deleteProperty(globalThis, '__ZENTREL__') };
}

export function memoryStore(initial: Record<string, unknown> = {}) {
  const storage = new MemoryStorage(
    Object.fromEntries(Object.entries(initial).map(([key, value]) => [key, JSON.stringify(value)])),
  );
  const stored = (key: string): unknown => {
    const text = storage.getItem(key);
    return text === null ? undefined : (JSON.parse(text) as unknown);
  };
  return { storage, store: new LocalStore(storage), stored };
}

/** Lets pending promise reactions run (fake timers do not touch them). */
export async function settle(): Promise<void> {
  for (let i = 0; i < 10; i++) await Promise.resolve();
}
