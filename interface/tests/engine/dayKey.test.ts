import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { dayKeyOf } from '../../engine/dayKey';

// Node reads TZ afresh whenever it changes, so one file can run under several zones.
function inZone(zone: string, body: () => void) {
  describe(`in ${zone}`, () => {
    const before = process.env.TZ;
    beforeAll(() => {
      process.env.TZ = zone;
    });
    afterAll(() => {
      process.env.TZ = before;
    });
    body();
  });
}

const local = (y: number, m: number, d: number, h: number, min: number) => new Date(y, m - 1, d, h, min).getTime();

const days: [string, number, number, number, string, string][] = [
  ['an ordinary day', 2024, 5, 15, '2024-05-14', '2024-05-15'],
  ['New Year', 2024, 1, 1, '2023-12-31', '2024-01-01'],
  ['the first of March in a leap year', 2024, 3, 1, '2024-02-29', '2024-03-01'],
  ['the day the clocks go forward in Europe', 2024, 3, 31, '2024-03-30', '2024-03-31'],
  ['the day the clocks go back in Europe', 2024, 10, 27, '2024-10-26', '2024-10-27'],
  ['the day the clocks go forward in America', 2024, 3, 10, '2024-03-09', '2024-03-10'],
  ['the day the clocks go back in America', 2024, 11, 3, '2024-11-02', '2024-11-03'],
];

for (const zone of ['Europe/Berlin', 'America/New_York', 'Asia/Tokyo']) {
  inZone(zone, () => {
    it.each(days)('on %s, 03:59 belongs to the day before and 04:00 starts the new day', (_name, y, m, d, before, after) => {
      expect(dayKeyOf(local(y, m, d, 3, 59))).toBe(before);
      expect(dayKeyOf(local(y, m, d, 4, 0))).toBe(after);
      expect(dayKeyOf(local(y, m, d, 23, 59))).toBe(after);
      expect(dayKeyOf(local(y, m, d, 0, 30))).toBe(before);
    });

    it('gives the same day for an instant and its stored text', () => {
      const at = local(2024, 10, 27, 3, 59);
      expect(dayKeyOf(new Date(at).toISOString())).toBe(dayKeyOf(at));
    });
  });
}

it('never matches a real day for a text that is not a time', () => {
  expect(dayKeyOf('yesterday')).not.toBe(dayKeyOf(Date.now()));
});
