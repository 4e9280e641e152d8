import { defineConfig } from 'vitest/config';

// End-to-end tests of the real executable: one window at a time, under the X server and session
// bus that scripts/test.sh starts.
export default defineConfig({
  test: {
    environment: 'node',
    include: ['tests/desktop/**/*.test.ts'],
    fileParallelism: false,
    testTimeout: 90_000,
    hookTimeout: 60_000,
  },
});
