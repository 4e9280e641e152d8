// Nunito is served from the executable's document table, so text looks the same offline and no
// request leaves the machine. Only Latin and Cyrillic are shipped.
//
// The faces the start language's text needs are made from their bytes before the first render
// rather than declared in the style sheet: a face declared there is still loading when the first
// screen is laid out, and WebKit then resolves the fallback family through fontconfig once for
// every size and weight on the screen, which took longer than everything else in that layout.
// Made from bytes, a face is ready at once, and the first frame is already drawn in Nunito. The
// other subset's faces load when text in it is first drawn, as declared faces do.
import latin400 from '@fontsource/nunito/files/nunito-latin-400-normal.woff2?url';
import latin600 from '@fontsource/nunito/files/nunito-latin-600-normal.woff2?url';
import latin700 from '@fontsource/nunito/files/nunito-latin-700-normal.woff2?url';
import latin800 from '@fontsource/nunito/files/nunito-latin-800-normal.woff2?url';
import cyrillic400 from '@fontsource/nunito/files/nunito-cyrillic-400-normal.woff2?url';
import cyrillic600 from '@fontsource/nunito/files/nunito-cyrillic-600-normal.woff2?url';
import cyrillic700 from '@fontsource/nunito/files/nunito-cyrillic-700-normal.woff2?url';
import cyrillic800 from '@fontsource/nunito/files/nunito-cyrillic-800-normal.woff2?url';
import { resolveLanguage } from '../store/languages';

const FONT_FAMILY = 'Nunito';

export const LATIN_RANGE =
  'U+0000-00FF, U+0131, U+0152-0153, U+02BB-02BC, U+02C6, U+02DA, U+02DC, U+0304, U+0308, U+0329, U+2000-206F, U+20AC, U+2122, U+2191, U+2193, U+2212, U+2215, U+FEFF, U+FFFD';
export const CYRILLIC_RANGE = 'U+0301, U+0400-045F, U+0490-0491, U+04B0-04B1, U+2116';

export type Subset = 'latin' | 'cyrillic';

const RANGES: Readonly<Record<Subset, string>> = { latin: LATIN_RANGE, cyrillic: CYRILLIC_RANGE };

const FILES: Readonly<Record<Subset, Readonly<Record<string, string>>>> = {
  latin: { 400: latin400, 600: latin600, 700: latin700, 800: latin800 },
  cyrillic: { 400: cyrillic400, 600: cyrillic600, 700: cyrillic700, 800: cyrillic800 },
};

export interface FaceFile {
  url: string;
  weight: string;
  subset: Subset;
  unicodeRange: string;
}

export const FACE_FILES: readonly FaceFile[] = (Object.keys(FILES) as Subset[]).flatMap((subset) =>
  Object.entries(FILES[subset]).map(([weight, url]) => ({ url, weight, subset, unicodeRange: RANGES[subset] })),
);

/** The subsets a language's own texts are written in (any region of it); digits and marks are Latin. */
export function subsetsOf(language: string): readonly Subset[] {
  return resolveLanguage(language) === 'ru' ? ['latin', 'cyrillic'] : ['latin'];
}

function descriptors(file: FaceFile): FontFaceDescriptors {
  return { weight: file.weight, unicodeRange: file.unicodeRange, display: 'swap' };
}

async function addFaceFromBytes(file: FaceFile, fonts: FontFaceSet): Promise<void> {
  const response = await fetch(file.url);
  if (!response.ok) throw new Error(`${file.url}: ${response.status}`);
  const face = new FontFace(FONT_FAMILY, await response.arrayBuffer(), descriptors(file));
  fonts.add(face);
  await face.loaded;
}

/**
 * Adds every face to `fonts`: those of `ready` made from their bytes, the others to load on first
 * use. Settles once each of `ready` is ready or has failed; one that fails leaves its text in the
 * fallback family, as a missing file would.
 */
export async function addFontFaces(ready: readonly Subset[], fonts: FontFaceSet = document.fonts): Promise<void> {
  const results = await Promise.allSettled(
    FACE_FILES.map(async (file) => {
      if (ready.includes(file.subset)) return addFaceFromBytes(file, fonts);
      fonts.add(new FontFace(FONT_FAMILY, `url("${file.url}") format("woff2")`, descriptors(file)));
    }),
  );
  for (const result of results) {
    if (result.status === 'rejected') console.warn('Nunito face not loaded:', result.reason);
  }
}

/** Settles when `faces` does, or after `ms` if that comes first. */
export function settledWithin(faces: Promise<void>, ms: number): Promise<void> {
  return Promise.race([faces, new Promise<void>((resolve) => setTimeout(resolve, ms))]);
}
