// `import names from './texts.ru.json?names'` gives only each block's name and aliases, so a
// lookup by name can cover a language without its whole texts in the main script. The result
// has the shape of the full blocks' names, so a build without the plugin works the same, larger.
import { readFile } from 'node:fs/promises';
import type { Plugin } from 'vite';

const SUFFIX = '?names';

interface NamedBlock {
  name: string;
  aliases?: string[];
}

export function catalogNames(): Plugin {
  return {
    name: 'zentrel-catalog-names',
    enforce: 'pre',
    async load(id) {
      if (!id.endsWith(`.json${SUFFIX}`)) return null;
      const file = id.slice(0, -SUFFIX.length);
      this.addWatchFile(file);
      const blocks = JSON.parse(await readFile(file, 'utf8')) as Record<string, NamedBlock>;
      const names = Object.fromEntries(
        Object.entries(blocks).map(([exerciseId, { name, aliases }]) => [exerciseId, aliases ? { name, aliases } : { name }]),
      );
      return { code: `export default ${JSON.stringify(names)};\n`, moduleType: 'js' };
    },
  };
}
