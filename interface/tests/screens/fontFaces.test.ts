import { afterEach, describe, expect, it, vi } from 'vitest';
import { addFontFaces, CYRILLIC_RANGE, FACE_FILES, LATIN_RANGE, settledWithin, subsetsOf } from '../../screens/fontFaces';

// The test DOM has no font loading; a face made from bytes is ready once made.
class FakeFontFace {
  readonly loaded: Promise<this>;
  constructor(
    readonly family: string,
    readonly source: string | ArrayBuffer,
    readonly descriptors: FontFaceDescriptors,
  ) {
    this.loaded = Promise.resolve(this);
  }
}

function fontsSet() {
  const added: FakeFontFace[] = [];
  return { added, set: { add: (face: FakeFontFace) => added.push(face) } as unknown as FontFaceSet };
}

/** Each added face as family, weight, range and how it was made: 'bytes' or its source text. */
const described = (faces: FakeFontFace[]) =>
  faces.map((face) => [
    face.family,
    face.descriptors.weight,
    face.descriptors.unicodeRange,
    typeof face.source === 'string' ? face.source : 'bytes',
  ]);

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

const weights = ['400', '600', '700', '800'];
const fromUrl = (subset: string) =>
  FACE_FILES.filter((file) => file.subset === subset).map((file) => `url("${file.url}") format("woff2")`);

describe('the Nunito faces', () => {
  it.each([
    ['en', ['bytes', 'bytes', 'bytes', 'bytes'], fromUrl('cyrillic')],
    ['de', ['bytes', 'bytes', 'bytes', 'bytes'], fromUrl('cyrillic')],
    ['ru', ['bytes', 'bytes', 'bytes', 'bytes'], ['bytes', 'bytes', 'bytes', 'bytes']],
    ['ru-RU', ['bytes', 'bytes', 'bytes', 'bytes'], ['bytes', 'bytes', 'bytes', 'bytes']],
  ])('for a start in %s: its subsets made from their bytes, the rest left to load on first use', async (language, latin, cyrillic) => {
    vi.stubGlobal('FontFace', FakeFontFace);
    const fetched: string[] = [];
    vi.stubGlobal('fetch', async (url: string) => (fetched.push(url), new Response(new Uint8Array([1, 2, 3]))));
    const { added, set } = fontsSet();
    await addFontFaces(subsetsOf(language), set);
    const byRange = (range: string) => described(added).filter((face) => face[2] === range);
    expect(byRange(LATIN_RANGE)).toEqual(weights.map((weight, i) => ['Nunito', weight, LATIN_RANGE, latin[i]]));
    expect(byRange(CYRILLIC_RANGE)).toEqual(weights.map((weight, i) => ['Nunito', weight, CYRILLIC_RANGE, cyrillic[i]]));
    expect(fetched).toHaveLength(added.filter((face) => typeof face.source !== 'string').length);
  });

  it('leave out a face that cannot be read or decoded, and still settle', async () => {
    vi.stubGlobal('FontFace', class extends FakeFontFace {
      constructor(family: string, source: ArrayBuffer, descriptors: FontFaceDescriptors) {
        super(family, source, descriptors);
        if (descriptors.weight === '800') throw new Error('not a font');
      }
    });
    const missing = FACE_FILES[1].url;
    vi.stubGlobal('fetch', async (url: string) =>
      url === missing ? new Response('', { status: 404 }) : new Response(new Uint8Array([1])),
    );
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { added, set } = fontsSet();
    await expect(addFontFaces(['latin'], set)).resolves.toBeUndefined();
    expect(described(added).filter((face) => face[3] === 'bytes').map((face) => face[1])).toEqual(['400', '700']);
    // The unreadable 600 and both subsets' 800.
    expect(warn).toHaveBeenCalledTimes(3);
  });

  it('hold the start no longer than the wait allows when they never arrive', async () => {
    vi.useFakeTimers();
    let settled = false;
    void settledWithin(new Promise<void>(() => {}), 500).then(() => (settled = true));
    await vi.advanceTimersByTimeAsync(499);
    expect(settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(settled).toBe(true);
  });
});
