// A catalog texts file cut down to some of each block's fields, so that the first screen's
// script carries only what it shows and the rest arrives in its own chunk:
// `?names` (name and aliases, for the lookup by name), `?summary` (name, aliases and the short
// text) and `?instructions` (setup, steps, breathing and mistakes). A build without the plugin
// would import whole blocks: the same values, larger.
import { readFile } from 'node:fs/promises';
import type { Plugin } from 'vite';

const PARTS: Record<string, readonly string[]> = {
  names: ['name', 'aliases'],
  summary: ['name', 'aliases', 'short'],
  instructions: ['setup', 'steps', 'breathing', 'mistakes'],
};

const QUERY = /^(.*\.json)\?(names|summary|instructions)$/;

/** Each block with only `fields`, in their order; a field a block lacks stays absent. */
function pickFields(blocks: Record<string, Record<string, unknown>>, fields: readonly string[]): Record<string, Record<string, unknown>> {
  return Object.fromEntries(
    Object.entries(blocks).map(([exerciseId, block]) => [
      exerciseId,
      Object.fromEntries(fields.filter((field) => Object.hasOwn(block, field)).map((field) => [field, block[field]])),
    ]),
  );
}

export function catalogTextParts(): Plugin {
  return {
    name: 'zentrel-catalog-text-parts',
    enforce: 'pre',
    async load(id) {
      const match = QUERY.exec(id);
      if (!match) return null;
      const [, file, part] = match;
      this.addWatchFile(file);
      const blocks = JSON.parse(await readFile(file, 'utf8')) as Record<string, Record<string, unknown>>;
      // As Vite emits large JSON: a string for JSON.parse starts quicker than the same object as code.
      const json = JSON.stringify(pickFields(blocks, PARTS[part]));
      return { code: `export default JSON.parse(${JSON.stringify(json)});\n`, moduleType: 'js' };
    },
  };
}
