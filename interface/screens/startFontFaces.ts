// Imported second in main.tsx, after the language chunk: the faces are asked for while the rest
// of the script is still being evaluated, so they arrive alongside it.
import { startLanguageCode } from '../languagePacks/startLanguagePack';
import { addFontFaces, settledWithin, subsetsOf } from './fontFaces';

// From the executable's table the faces take a few tens of milliseconds. Where they take longer
// (the interface served over a slow network), the first render goes ahead in the fallback face
// and Nunito takes over when it arrives.
const LONGEST_WAIT_MS = 500;

/** Settles once the start language's Nunito faces are ready to draw with, have failed, or are late. */
export const startFontFacesReady: Promise<void> = settledWithin(
  addFontFaces(subsetsOf(startLanguageCode)),
  LONGEST_WAIT_MS,
);
