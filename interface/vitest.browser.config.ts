import { defineConfig } from 'vitest/config';

// Browser tests of the built interface: Vitest runs in node, builds the interface once
// (tests/e2e/harness/globalSetup.ts), serves it on 127.0.0.1 and drives Debian's Chromium
// through playwright-core. Each file has its own browser; each test its own context and store.
export default defineConfig({
  test: {
    environment: 'node',
    include: ['tests/e2e/**/*.test.ts'],
    globalSetup: ['tests/e2e/harness/globalSetup.ts'],
    testTimeout: 60_000,
    hookTimeout: 120_000,
  },
});
