// Every character of every text, in every language, is drawn by the shipped Nunito faces, so
// no word switches to another face halfway through.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';

const fontsCss = readFileSync(join(import.meta.dirname, '../../screens/fonts.css'), 'utf8');

type Range = readonly [number, number];

/** The union of the faces' unicode-range descriptors. */
function shippedRanges(css: string): Range[] {
  return [...css.matchAll(/unicode-range:\s*([^;]+);/g)].flatMap(([, list]) =>
    list.split(',').map((part): Range => {
      const [from, to = from] = part.trim().replace(/^U\+/i, '').split('-');
      return [parseInt(from, 16), parseInt(to, 16)];
    }),
  );
}

function strings(value: unknown): string[] {
  if (typeof value === 'string') return [value];
  if (value && typeof value === 'object') return Object.values(value).flatMap(strings);
  return [];
}

const ranges = shippedRanges(fontsCss);
const covered = (codePoint: number) => ranges.some(([from, to]) => codePoint >= from && codePoint <= to);

const files = {
  ...import.meta.glob('../../store/locales/*.json', { eager: true, import: 'default' }),
  ...import.meta.glob('../../catalog/data/texts.*.json', { eager: true, import: 'default' }),
};

describe('the shipped faces', () => {
  it('read their ranges from the style sheet', () => {
    expect(covered('é'.codePointAt(0)!)).toBe(true);
    expect(covered('ж'.codePointAt(0)!)).toBe(true);
    expect(covered('€'.codePointAt(0)!)).toBe(true);
    expect(covered('ő'.codePointAt(0)!)).toBe(false);
  });

  it.each(Object.entries(files))('cover every character of %s', (_, content) => {
    const missing = new Set<string>();
    for (const text of strings(content)) {
      for (const char of text) if (!covered(char.codePointAt(0)!)) missing.add(`${char} U+${char.codePointAt(0)!.toString(16).toUpperCase()}`);
    }
    expect([...missing]).toEqual([]);
  });
});
