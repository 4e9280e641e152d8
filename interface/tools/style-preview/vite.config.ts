import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

// A separate build for the style preview page; the product build never sees it.
export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  base: './',
  logLevel: 'warn',
  publicDir: fileURLToPath(new URL('../../public', import.meta.url)),
  build: {
    // Outside the product's dist; render.mjs may point it elsewhere.
    outDir: '/tmp/zentrel-style-preview/site',
    emptyOutDir: true,
    reportCompressedSize: false,
    chunkSizeWarningLimit: 2048,
  },
});
