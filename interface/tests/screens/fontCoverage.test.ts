import { describe, expect, it } from 'vitest';
import { FACE_FILES } from '../../screens/fontFaces';

// A character outside every face's unicode-range falls back to another font mid-sentence.
const ranges = FACE_FILES.flatMap((face) =>
  face.unicodeRange.split(',').map((part) => {
    const [from, to = from] = part.trim().replace(/^U\+/i, '').split('-');
    return [parseInt(from, 16), parseInt(to, 16)] as const;
  }),
);
const covered = (code: number) => ranges.some(([from, to]) => code >= from && code <= to);

const tables = {
  ...import.meta.glob<unknown>('../../store/locales/*.json', { eager: true, import: 'default' }),
  ...import.meta.glob<unknown>('../../catalog/data/texts.*.json', { eager: true, import: 'default' }),
};

function strings(value: unknown): string[] {
  if (typeof value === 'string') return [value];
  if (value !== null && typeof value === 'object') return Object.values(value).flatMap(strings);
  return [];
}

describe('shipped font faces', () => {
  it('reads the ranges of both subsets', () => {
    expect(covered('A'.codePointAt(0)!)).toBe(true);
    expect(covered('Ж'.codePointAt(0)!)).toBe(true);
    expect(covered('→'.codePointAt(0)!)).toBe(false);
  });

  it.each(Object.keys(tables))('cover every character of %s', (path) => {
    const missing = new Set<string>();
    for (const text of strings(tables[path])) {
      for (const char of text) {
        const code = char.codePointAt(0)!;
        if (!covered(code)) missing.add(`${char} U+${code.toString(16).toUpperCase().padStart(4, '0')}`);
      }
    }
    expect([...missing]).toEqual([]);
  });
});
