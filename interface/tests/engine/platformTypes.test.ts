import { describe, expectTypeOf, it } from 'vitest';
import type { ReminderScope } from '../../engine/reminders';
import type { AudioOutput } from '../../engine/soundCues';

// The engine talks to narrow views of the platform; the real objects must fit them.
describe('platform views', () => {
  it('take the web view’s AudioContext and window as they are', () => {
    expectTypeOf<AudioContext>().toExtend<AudioOutput>();
    expectTypeOf<Window>().toExtend<ReminderScope>();
  });
});
