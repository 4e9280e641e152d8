import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CuePlayer, REFILL_MS } from '../../engine/soundCues';
import { FakeAudioContext, type FakeOscillator } from './fakes';

function desktopPlayer() {
  const outputs: FakeAudioContext[] = [];
  const player = new CuePlayer({
    unlockOnPlay: true,
    createOutput: () => {
      const output = new FakeAudioContext();
      outputs.push(output);
      return output;
    },
  });
  return { player, output: () => outputs[0], outputs };
}

const starts = (tones: FakeOscillator[]) => tones.map((tone) => tone.startAt as number);
const round = (values: number[]) => values.map((value) => Math.round(value * 1000) / 1000);

/** Start times of each repetition: the start of every pattern's first note. */
function repetitionStarts(tones: FakeOscillator[], notesPerPattern: number) {
  return round(starts(tones).filter((_, i) => i % notesPerPattern === 0));
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(Date.UTC(2024, 4, 6, 9));
});
afterEach(() => {
  vi.useRealTimers();
});

describe('scheduling', () => {
  it('plays break once as 660, 880, 660, 880 Hz a quarter second apart, silent after 0.99 s', () => {
    const { player, output } = desktopPlayer();
    player.play('break', 1);
    const tones = output().oscillators;
    expect(tones.map((tone) => tone.freq)).toEqual([660, 880, 660, 880]);
    expect(tones.every((tone) => tone.type === 'sine')).toBe(true);
    expect(round(starts(tones))).toEqual([0, 0.25, 0.5, 0.75]);
    expect(round(tones.map((tone) => tone.stopAt as number))).toEqual([0.24, 0.49, 0.74, 0.99]);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('gives every note its own gain with exponential ramps 0.0001 → 0.3 → 0.0001, routed to the output', () => {
    const { player, output } = desktopPlayer();
    player.unlock();
    vi.advanceTimersByTime(2000);
    player.play('next');
    const [gain] = output().gains;
    const [tone] = output().oscillators;
    expect(gain.gain.events.map((e) => ({ ...e, time: Math.round(e.time * 1000) / 1000 }))).toEqual([
      { kind: 'set', value: 0.0001, time: 2 },
      { kind: 'exp', value: 0.3, time: 2.02 },
      { kind: 'exp', value: 0.0001, time: 2.22 },
    ]);
    expect(tone.outputs).toEqual([gain]);
    expect(gain.outputs).toEqual([output().destination]);
  });

  it('schedules all five repetitions of break at once, 1.6 s apart, the last note ending at 7.39 s', () => {
    const { player, output } = desktopPlayer();
    player.play('break', 5);
    const tones = output().oscillators;
    expect(tones).toHaveLength(20);
    expect(repetitionStarts(tones, 4)).toEqual([0, 1.6, 3.2, 4.8, 6.4]);
    expect(Math.max(...tones.map((tone) => tone.stopAt as number))).toBeCloseTo(7.39, 9);
    expect(vi.getTimerCount()).toBe(0);
  });

  it.each([6, 1000])('plays a repeat count of %d, which no setting offers, as the five plays of the most', (repeat) => {
    const { player, output } = desktopPlayer();
    player.play('break', repeat);
    expect(repetitionStarts(output().oscillators, 4)).toEqual([0, 1.6, 3.2, 4.8, 6.4]);
  });

  it('plays back endlessly: repetitions up to 89.1 s at first, extended every 20 s from the same cursor', () => {
    const { player, output } = desktopPlayer();
    player.play('back', 0);
    const first = repetitionStarts(output().oscillators, 2);
    expect(first).toEqual(Array.from({ length: 82 }, (_, k) => Math.round(k * 1100) / 1000));
    expect(first.at(-1)).toBe(89.1);

    vi.advanceTimersByTime(REFILL_MS - 1);
    expect(output().oscillators).toHaveLength(164);
    vi.advanceTimersByTime(1);
    const extended = repetitionStarts(output().oscillators, 2);
    // The horizon is now 20 + 90 s; the series goes on without a gap or a repeat.
    expect(extended).toEqual(Array.from({ length: extended.length }, (_, k) => Math.round(k * 1100) / 1000));
    expect(extended.at(-1)).toBeLessThan(110);
    expect((extended.at(-1) as number) + 1.1).toBeGreaterThanOrEqual(110 - 1e-9);
    vi.advanceTimersByTime(REFILL_MS);
    expect(repetitionStarts(output().oscillators, 2).at(-1)).toBeGreaterThan(125);
  });
});

describe('stopping', () => {
  it('silences an endless break at once when next plays, and only next sounds afterwards', () => {
    const { player, output } = desktopPlayer();
    player.play('break', 0);
    const breakTones = [...output().oscillators];
    vi.advanceTimersByTime(3000);
    output().endNotesDue();
    player.play('next');
    const stillScheduled = breakTones.filter((tone) => !tone.ended);
    expect(stillScheduled.length).toBeGreaterThan(0);
    expect(stillScheduled.every((tone) => tone.stoppedEarly === 1 && tone.disconnected && tone.listening === 0)).toBe(true);
    const count = output().oscillators.length;
    expect(output().oscillators.at(-1)?.freq).toBe(880);
    vi.advanceTimersByTime(REFILL_MS * 3);
    expect(output().oscillators).toHaveLength(count);
  });

  it('disconnects every note and its gain, ignores notes that already ended, and ends the refill', () => {
    const { player, output } = desktopPlayer();
    player.play('back', 0);
    vi.advanceTimersByTime(1000);
    output().endNotesDue();
    const ended = output().oscillators.filter((tone) => tone.ended);
    expect(ended).toHaveLength(2);
    expect(() => player.stop()).not.toThrow();
    expect(output().oscillators.every((tone) => tone.disconnected)).toBe(true);
    expect(output().gains.every((gain) => gain.disconnected)).toBe(true);
    expect(player.playing).toBe(false);
    expect(vi.getTimerCount()).toBe(0);
    player.stop();
  });

  it('is no longer playing once the last note of a finite cue has ended', () => {
    const { player, output } = desktopPlayer();
    player.play('back', 2);
    vi.advanceTimersByTime(1000);
    output().endNotesDue();
    expect(player.playing).toBe(true);
    vi.advanceTimersByTime(1000);
    output().endNotesDue();
    expect(player.playing).toBe(false);
  });
});

describe('the audio output', () => {
  it('is created by play on the desktop host, resumed, and shared by every cue', () => {
    const { player, outputs } = desktopPlayer();
    player.play('next');
    player.play('back');
    expect(outputs).toHaveLength(1);
    expect(outputs[0].state).toBe('running');
  });

  it('stays silent in a plain browser until the first press, captured before any other handler', () => {
    const outputs: FakeAudioContext[] = [];
    const player = new CuePlayer({
      unlockOnPlay: false,
      createOutput: () => {
        outputs.push(new FakeAudioContext());
        return outputs[outputs.length - 1];
      },
    });
    const stopListening = player.listenForUnlock(window);
    player.play('break');
    expect(outputs).toHaveLength(0);

    const button = document.createElement('button');
    document.body.append(button);
    button.addEventListener('pointerdown', (event) => event.stopPropagation());
    button.dispatchEvent(new Event('pointerdown', { bubbles: true }));
    expect(outputs).toHaveLength(1);
    expect(outputs[0].resumeCalls).toBe(1);

    player.play('break');
    expect(outputs[0].oscillators).toHaveLength(4);

    outputs[0].state = 'suspended';
    document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'a', bubbles: true }));
    expect(outputs[0].resumeCalls).toBe(2);
    stopListening();
    document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'a', bubbles: true }));
    expect(outputs[0].resumeCalls).toBe(2);
    button.remove();
  });

  it('skips the cue without a message when there is no audio output at all', () => {
    const player = new CuePlayer({ unlockOnPlay: true, createOutput: () => null });
    expect(() => player.play('break', 0)).not.toThrow();
    expect(player.playing).toBe(false);
    expect(vi.getTimerCount()).toBe(0);
  });
});
