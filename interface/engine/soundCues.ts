// Synthesised tone cues: sine notes with a short envelope, scheduled ahead on
// the audio output's own clock so that event-loop delays never disturb the
// rhythm. At most one cue sounds at a time.
import { MAX_SIGNAL_REPEAT } from '../store/allowedValues';
import cueTable from './data/cues.json';

export type CueName = keyof typeof cueTable;

/** Note frequencies in Hz, in playing order. */
export const CUES: Readonly<Record<CueName, readonly number[]>> = cueTable;

/** From the start of one note to the start of the next within a pattern, in seconds. */
export const NOTE_SPACING_S = 0.25;
/** Silence after a pattern before it repeats, in seconds. */
export const PATTERN_GAP_S = 0.6;
/** The envelope, relative to a note's start: silent floor, peak and the times it reaches them. */
export const ENVELOPE = { floor: 0.0001, peak: 0.3, peakAt: 0.02, fadedAt: 0.22, stopAt: 0.24 } as const;
/** How far ahead of the audio clock an endless cue stays scheduled, in seconds. */
export const ENDLESS_HORIZON_S = 90;
/** How often an endless cue is extended, in milliseconds; well inside the horizon. */
export const REFILL_MS = 20000;

/** From a pattern's start to its next repetition's start. */
export function cuePeriod(name: CueName): number {
  return CUES[name].length * NOTE_SPACING_S + PATTERN_GAP_S;
}

// The parts of Web Audio a cue uses; the browser's AudioContext fits them.
export interface AudioParamLike {
  setValueAtTime(value: number, time: number): unknown;
  exponentialRampToValueAtTime(value: number, time: number): unknown;
}

export interface AudioNodeLike {
  connect(destination: AudioNodeLike): unknown;
  disconnect(): void;
}

export interface GainNodeLike extends AudioNodeLike {
  readonly gain: AudioParamLike;
}

export interface OscillatorNodeLike extends AudioNodeLike {
  type: OscillatorType;
  readonly frequency: AudioParamLike;
  start(when?: number): void;
  stop(when?: number): void;
  addEventListener(type: 'ended', listener: () => void): void;
  removeEventListener(type: 'ended', listener: () => void): void;
}

export interface AudioOutput {
  readonly currentTime: number;
  readonly state: AudioContextState;
  readonly destination: AudioNodeLike;
  resume(): Promise<void>;
  createOscillator(): OscillatorNodeLike;
  createGain(): GainNodeLike;
}

type AudioScope = { AudioContext?: new () => AudioOutput; webkitAudioContext?: new () => AudioOutput };

/** The web view's audio output, or null where there is none. */
export function browserAudioOutput(scope: object = globalThis): AudioOutput | null {
  const { AudioContext, webkitAudioContext } = scope as AudioScope;
  const Output = AudioContext ?? webkitAudioContext;
  if (!Output) return null;
  try {
    return new Output();
  } catch {
    return null;
  }
}

interface Note {
  tone: OscillatorNodeLike;
  gain: GainNodeLike;
  onEnded: () => void;
}

interface PlayingCue {
  notes: Set<Note>;
  refill: ReturnType<typeof setInterval> | null;
}

export interface CuePlayerOptions {
  createOutput?: () => AudioOutput | null;
  /**
   * Whether play may create and resume the output itself. The app hosts allow
   * it; a plain browser only after the user's first press.
   */
  unlockOnPlay: boolean;
}

export class CuePlayer {
  private output: AudioOutput | null = null;
  private current: PlayingCue | null = null;
  private readonly createOutput: () => AudioOutput | null;
  private readonly unlockOnPlay: boolean;

  constructor({ createOutput = browserAudioOutput, unlockOnPlay }: CuePlayerOptions) {
    this.createOutput = createOutput;
    this.unlockOnPlay = unlockOnPlay;
  }

  /** Creates the output on first need and asks it to run; the output is never closed. */
  readonly unlock = (): void => {
    this.output ??= this.createOutput();
    this.resumeOutput();
  };

  /**
   * Plays the cue `repeat` times, at most as often as the alert setting allows, or until
   * stopped when `repeat` is 0; stops any other cue first.
   */
  readonly play = (name: CueName, repeat = 1): void => {
    this.stop();
    // Play unlocks by itself only where no user gesture is needed.
    if (this.unlockOnPlay) this.output ??= this.createOutput();
    const output = this.output;
    if (!output) return;
    this.resumeOutput();

    const cue: PlayingCue = { notes: new Set(), refill: null };
    this.current = cue;
    const endless = repeat === 0;
    // A finite cue is scheduled whole at once, so its length must stay bounded.
    const count = endless ? Infinity : Math.min(MAX_SIGNAL_REPEAT, Math.max(0, Math.floor(repeat)));
    const origin = output.currentTime;
    const period = cuePeriod(name);
    let scheduled = 0;
    // Starts are counted from the origin, not summed, so a long endless cue keeps its beat exactly.
    const schedule = (horizon: number) => {
      for (let at = origin + scheduled * period; scheduled < count && at < horizon; at = origin + scheduled * period) {
        CUES[name].forEach((frequency, i) => this.scheduleNote(output, cue, frequency, at + i * NOTE_SPACING_S));
        scheduled += 1;
      }
    };
    if (!endless) {
      schedule(Infinity);
      return;
    }
    schedule(output.currentTime + ENDLESS_HORIZON_S);
    cue.refill = setInterval(() => schedule(output.currentTime + ENDLESS_HORIZON_S), REFILL_MS);
  };

  /** Silences the current cue at once. */
  readonly stop = (): void => {
    const cue = this.current;
    if (!cue) return;
    this.current = null;
    if (cue.refill !== null) clearInterval(cue.refill);
    for (const note of cue.notes) {
      note.tone.removeEventListener('ended', note.onEnded);
      try {
        note.tone.stop();
      } catch {
        // Already stopped.
      }
      note.tone.disconnect();
      note.gain.disconnect();
    }
    cue.notes.clear();
  };

  /** Whether a cue is scheduled or sounding. */
  get playing(): boolean {
    return this.current !== null;
  }

  /**
   * Unlocks on every pointer and key press anywhere, in the capture phase of
   * the window so it comes before any other handler; it never blocks the event.
   */
  listenForUnlock(target: EventTarget | null = typeof window === 'undefined' ? null : window): () => void {
    if (!target) return () => {};
    const options = { capture: true, passive: true } as const;
    const unlock = () => this.unlock();
    target.addEventListener('pointerdown', unlock, options);
    target.addEventListener('keydown', unlock, options);
    return () => {
      target.removeEventListener('pointerdown', unlock, options);
      target.removeEventListener('keydown', unlock, options);
    };
  }

  private resumeOutput(): void {
    const output = this.output;
    if (!output || output.state === 'running') return;
    // Refused without a gesture in some browsers; the next press tries again.
    output.resume().catch(() => {});
  }

  private scheduleNote(output: AudioOutput, cue: PlayingCue, frequency: number, start: number): void {
    const tone = output.createOscillator();
    const gain = output.createGain();
    tone.type = 'sine';
    tone.frequency.setValueAtTime(frequency, start);
    gain.gain.setValueAtTime(ENVELOPE.floor, start);
    gain.gain.exponentialRampToValueAtTime(ENVELOPE.peak, start + ENVELOPE.peakAt);
    gain.gain.exponentialRampToValueAtTime(ENVELOPE.floor, start + ENVELOPE.fadedAt);
    tone.connect(gain);
    gain.connect(output.destination);
    const note: Note = {
      tone,
      gain,
      onEnded: () => {
        cue.notes.delete(note);
        tone.disconnect();
        gain.disconnect();
        if (cue.notes.size === 0 && cue.refill === null && this.current === cue) this.current = null;
      },
    };
    tone.addEventListener('ended', note.onEnded);
    cue.notes.add(note);
    tone.start(start);
    tone.stop(start + ENVELOPE.stopAt);
  }
}
