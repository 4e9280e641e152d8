// Imported second in main.tsx, after the language chunk: the faces are asked for while the rest
// of the script is still being evaluated, so they arrive alongside it.
import { addFontFaces } from './fontFaces';

/** Settles once every Nunito face is ready to draw with, or has failed. */
export const startFontFacesReady: Promise<void> = addFontFaces();
