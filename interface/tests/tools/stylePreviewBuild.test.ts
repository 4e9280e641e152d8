// @vitest-environment node
// The style preview builds with its own config: it draws the application's views, so it needs
// whatever the application's build gives them.
import { mkdtemp, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { expect, it } from 'vitest';

const config = fileURLToPath(new URL('../../tools/style-preview/vite.config.ts', import.meta.url));

it('builds the style preview', async () => {
  const outDir = await mkdtemp(join(tmpdir(), 'zentrel-style-preview-'));
  try {
    await build({ configFile: config, logLevel: 'silent', build: { outDir } });
    expect(await readdir(outDir)).toContain('index.html');
  } finally {
    await rm(outDir, { recursive: true, force: true });
  }
}, 120_000);
