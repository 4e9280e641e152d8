import { defineConfig, type Plugin } from 'vite';
import { readFileSync } from 'node:fs';
import { catalogTextParts } from './build-plugins/catalogTextParts.ts';

// The build identifier and version come from CMake; a bare `vite build` falls back to the package.
const pkg = JSON.parse(readFileSync(new URL('./package.json', import.meta.url), 'utf8')) as { version: string };
const version = process.env.ZENTREL_VERSION ?? pkg.version;
const buildIdFile = process.env.ZENTREL_BUILD_ID_FILE;
const build = buildIdFile ? readFileSync(buildIdFile, 'utf8').trim() : 'dev';

/** Emits /version.json with exactly the values compiled into the interface. */
function versionRecord(): Plugin {
  return {
    name: 'zentrel-version-record',
    generateBundle() {
      this.emitFile({ type: 'asset', fileName: 'version.json', source: JSON.stringify({ version, build }) + '\n' });
    },
  };
}

export default defineConfig({
  base: '/',
  define: {
    __APP_VERSION__: JSON.stringify(version),
    __APP_BUILD__: JSON.stringify(build),
  },
  plugins: [versionRecord(), catalogTextParts()],
  build: {
    outDir: process.env.ZENTREL_OUT_DIR ?? 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    // The web view is a recent WebKit; no legacy output is needed.
    target: 'safari16',
    reportCompressedSize: false,
    // The English catalog texts are most of the main script; it is served from memory.
    chunkSizeWarningLimit: 1024,
  },
});
