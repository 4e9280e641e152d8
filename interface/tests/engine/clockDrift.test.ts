import { describe, expect, it } from 'vitest';
import { clockDrift, DRIFT_TOLERANCE_MS, hasDrifted } from '../../engine/clockDrift';

describe('clock drift', () => {
  const mark = { wall: 1_000_000, mono: 500 };

  it.each<[string, { wall: number; mono: number }, number, boolean]>([
    ['both clocks moved alike', { wall: 1_060_000, mono: 60_500 }, 0, false],
    ['timer jitter within the tolerance', { wall: 1_060_000 + DRIFT_TOLERANCE_MS, mono: 60_500 }, DRIFT_TOLERANCE_MS, false],
    ['a ten-minute sleep', { wall: 1_660_000, mono: 60_500 }, 600_000, true],
    ['the wall clock set back an hour', { wall: 1_000_000 - 3_600_000, mono: 1_500 }, -3_601_000, true],
    ['the wall clock set forward two seconds', { wall: 1_002_000, mono: 500 }, 2_000, true],
  ])('%s: drift %#', (_, now, drift, drifted) => {
    expect(clockDrift(mark, now)).toBe(drift);
    expect(hasDrifted(mark, now)).toBe(drifted);
  });
});
