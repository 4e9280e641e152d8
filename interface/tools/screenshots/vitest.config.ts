import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

// Pictures of the main screen and the editors for a person to look at. A tool, not a suite: it
// asserts nothing, and scripts/test.sh does not run it. It builds and serves the interface as the
// browser tests do.
export default defineConfig({
  root: fileURLToPath(new URL('../..', import.meta.url)),
  test: {
    environment: 'node',
    include: ['tools/screenshots/**/*.shots.ts'],
    globalSetup: ['tests/e2e/harness/globalSetup.ts'],
    testTimeout: 120_000,
    hookTimeout: 120_000,
  },
});
