// The desktop entry and the AppStream metainfo speak every interface language.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { supportedLanguages } from '../../store/languages';

const packaging = join(import.meta.dirname, '../../../packaging/linux');
const desktopEntry = readFileSync(join(packaging, 'com.zentrel.app.desktop'), 'utf8');
const metainfo = readFileSync(join(packaging, 'com.zentrel.app.metainfo.xml'), 'utf8');
const others = supportedLanguages.map((language) => language.code).filter((code) => code !== 'en');

describe('the desktop texts', () => {
  it.each(others)('give %s its own GenericName, Comment and Keywords in the desktop entry', (code) => {
    for (const key of ['GenericName', 'Comment', 'Keywords']) {
      const line = desktopEntry.split('\n').find((entry) => entry.startsWith(`${key}[${code}]=`));
      const english = desktopEntry.split('\n').find((entry) => entry.startsWith(`${key}=`));
      expect(line, `${key}[${code}]`).toBeDefined();
      expect(line!.split('=')[1], `${key}[${code}]`).not.toBe(english!.split('=')[1]);
    }
  });

  it.each(others)('give %s a summary, paragraph and list item for each English one in the metainfo', (code) => {
    for (const element of ['summary', 'p', 'li']) {
      const english = metainfo.match(new RegExp(`<${element}>`, 'g'))?.length ?? 0;
      const own = metainfo.match(new RegExp(`<${element} xml:lang="${code}">`, 'g'))?.length ?? 0;
      expect(own, `${element} in ${code}`).toBe(english);
      expect(english, element).toBeGreaterThan(0);
    }
  });
});
