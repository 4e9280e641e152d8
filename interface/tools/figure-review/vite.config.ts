import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

// A separate build for the figure review page; the product build never sees it.
export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  base: './',
  logLevel: 'warn',
  build: {
    // Outside the product's dist; render.mjs may point it elsewhere.
    outDir: '/tmp/zentrel-figure-review/site',
    emptyOutDir: true,
    reportCompressedSize: false,
  },
});
