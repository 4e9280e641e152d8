import { afterEach, describe, expect, it, vi } from 'vitest';
import { addFontFaces, CYRILLIC_RANGE, FACE_FILES, LATIN_RANGE } from '../../screens/fontFaces';

// The test DOM has no font loading; a face made from bytes is ready once made.
class FakeFontFace {
  readonly loaded: Promise<this>;
  constructor(
    readonly family: string,
    readonly source: ArrayBuffer,
    readonly descriptors: FontFaceDescriptors,
  ) {
    this.loaded = Promise.resolve(this);
  }
}

function fontsSet() {
  const added: FakeFontFace[] = [];
  return { added, set: { add: (face: FakeFontFace) => added.push(face) } as unknown as FontFaceSet };
}

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('the Nunito faces', () => {
  it('are made from their bytes, each weight in both subsets, before the start goes on', async () => {
    vi.stubGlobal('FontFace', FakeFontFace);
    vi.stubGlobal('fetch', async () => new Response(new Uint8Array([1, 2, 3])));
    const { added, set } = fontsSet();
    await addFontFaces(set);
    const weights = ['400', '600', '700', '800'];
    expect(added.map((face) => [face.family, face.descriptors.weight, face.descriptors.unicodeRange])).toEqual([
      ...weights.map((weight) => ['Nunito', weight, LATIN_RANGE]),
      ...weights.map((weight) => ['Nunito', weight, CYRILLIC_RANGE]),
    ]);
    expect(added.every((face) => face.source.byteLength === 3)).toBe(true);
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
    await expect(addFontFaces(set)).resolves.toBeUndefined();
    expect(added.map((face) => face.descriptors.weight)).toEqual(['400', '700', '400', '600', '700']);
    expect(warn).toHaveBeenCalledTimes(3);
  });
});
