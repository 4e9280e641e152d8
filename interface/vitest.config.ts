import { defineConfig } from 'vitest/config';
import { catalogTextParts } from './build-plugins/catalogTextParts.ts';

// Unit tests: pure modules and views in happy-dom. Browser and desktop suites have their own configs.
export default defineConfig({
  plugins: [catalogTextParts()],
  define: { __APP_VERSION__: '"0.0.0-test"', __APP_BUILD__: '"test"' },
  test: {
    environment: 'happy-dom',
    include: ['**/*.test.{ts,tsx}'],
    exclude: ['node_modules/**', 'dist/**', 'tests/e2e/**', 'tests/desktop/**'],
  },
});
