// Imported second in main.tsx, after the language chunk: the faces are asked for while the rest
// of the script is still being evaluated, so they arrive alongside it.
import { startLanguage } from '../store/i18n';
import { addFontFaces, subsetsOf } from './fontFaces';

/** Settles once the start language's Nunito faces are ready to draw with, or have failed. */
export const startFontFacesReady: Promise<void> = addFontFaces(subsetsOf(startLanguage()));
