import { afterAll, beforeAll, expect, it } from 'vitest';
import { dayKeyOf } from '../../engine/dayKey';
import { daySpan, lastDays, shiftDay } from '../../progress/calendarDays';

const zoneBefore = process.env.TZ;
beforeAll(() => {
  process.env.TZ = 'Europe/Berlin';
});
afterAll(() => {
  process.env.TZ = zoneBefore;
});

const HOUR = 3_600_000;

it.each([
  ['an ordinary day', '2024-05-15', 24],
  // The clocks change between 02:00 and 03:00, before the day turns at 04:00.
  ['the night the clocks go forward', '2024-03-30', 23],
  ['the night the clocks go back', '2024-10-26', 25],
])('spans %s from 04:00 to 04:00, as the day key has it', (_name, day, hours) => {
  const { start, end } = daySpan(day);
  expect((end - start) / HOUR).toBe(hours);
  expect(new Date(start).getHours()).toBe(4);
  expect([dayKeyOf(start - 1), dayKeyOf(start), dayKeyOf(end - 1), dayKeyOf(end)]).toEqual([
    shiftDay(day, -1),
    day,
    day,
    shiftDay(day, 1),
  ]);
});

it('steps over both clock changes one calendar day at a time', () => {
  expect(lastDays('2024-04-01', 3)).toEqual(['2024-03-30', '2024-03-31', '2024-04-01']);
  expect(lastDays('2024-10-28', 3)).toEqual(['2024-10-26', '2024-10-27', '2024-10-28']);
});
