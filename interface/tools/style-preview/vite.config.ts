import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';
import { catalogTextParts } from '../../build-plugins/catalogTextParts.ts';

// A separate build for the style preview page; the product build never sees it. It draws the
// product's own views, so it needs the same plugins and build constants.
export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  base: './',
  logLevel: 'warn',
  publicDir: fileURLToPath(new URL('../../public', import.meta.url)),
  define: { __APP_VERSION__: '"0.0.0-preview"', __APP_BUILD__: '"preview"' },
  plugins: [catalogTextParts()],
  build: {
    // Outside the product's dist; render.mjs may point it elsewhere.
    outDir: '/tmp/zentrel-style-preview/site',
    emptyOutDir: true,
    reportCompressedSize: false,
    chunkSizeWarningLimit: 2048,
  },
});
