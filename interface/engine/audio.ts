// The one cue player of the running interface, for the timer's responses, the
// Start action and the settings preview.
import { hostKind } from '../host';
import { CuePlayer, type CueName } from './soundCues';

let player: CuePlayer | null = null;

export function cuePlayer(): CuePlayer {
  // On the app hosts the output runs without a gesture; a browser tab waits for the first press.
  player ??= new CuePlayer({ unlockOnPlay: hostKind() !== 'browser' });
  return player;
}

export const unlockAudio = (): void => cuePlayer().unlock();
export const playCue = (name: CueName, repeat = 1): void => cuePlayer().play(name, repeat);
export const stopCue = (): void => cuePlayer().stop();
