// Stored states of the main screen, and the sizes and themes its layout is checked in; the
// pictures of tools/screenshots show the same.
import type { Page } from 'playwright-core';
import { json } from './harness/app';
import { done, MINUTE, NOW, stats, timer } from './harness/records';

export const SIZES = [
  { width: 1200, height: 800 },
  { width: 420, height: 560 },
] as const;
export const THEMES = ['light', 'dark'] as const;

export const PROGRESS = stats([
  done('neck_rolls', NOW - 3 * 60 * MINUTE),
  done('shoulder_rolls', NOW - 2 * 60 * MINUTE),
  done('shoulder_rolls', NOW - 60 * MINUTE),
]);

export const PHASES = {
  alert: { ...timer({ phase: 'alert', endsAt: null, durationMs: 0 }), 'zt.currentExercise': json('standing_stretch') },
  exercising: {
    ...timer({ phase: 'exercising', endsAt: NOW + 72_000, durationMs: 120_000, step: 0 }),
    'zt.currentExercise': json('standing_stretch'),
  },
} as const;

export async function fontsReady(page: Page): Promise<void> {
  await page.evaluate(() => document.fonts.ready.then(() => undefined));
}
