// The break cycle as a user meets it in the built interface: first start, the
// countdown, the alert with its reminder, the exercises and the way back to work.
import { describe, expect, it } from 'vitest';
import type { OpenApp } from './harness/app';
import { iso, MINUTE, NOW, settings, timer } from './harness/records';
import { browserSession } from './harness/session';

const { open } = browserSession({ clockAt: NOW });

const REMINDER_BUTTONS = [
  { id: 'go', label: 'Start break' },
  { id: 'snooze', label: 'Snooze 5 min' },
];

const commands = async (opened: OpenApp, cmd: string) => (await opened.calls()).filter((call) => call.cmd === cmd);

describe('first start', () => {
  it('on an empty store is idle, asks the host for the permission and writes the defaults back', async () => {
    const opened = await open();
    const { page, stored, calls } = opened;
    await page.locator('.ring.ring-idle').waitFor();
    expect(await page.locator('.ring-label').textContent()).toBe('Ready when you are');
    expect(await page.getByRole('button', { name: 'Start', exact: true }).isVisible()).toBe(true);
    expect(await page.locator('.hint').textContent()).toBe("Press start and get back to work. We'll call you for a break.");
    expect(await page.getByRole('button', { name: 'Stop' }).count()).toBe(0);

    expect(JSON.parse((await stored('zt.settings')) ?? 'null')).toEqual({
      workMinutes: 30,
      exerciseMinutes: 2,
      group: 'warmup',
      figure: 'm',
      autoWork: false,
      signalRepeat: 1,
      theme: 'auto',
      startAtLogin: false,
      keepRunningInBackground: true,
      awayCountsAsBreak: true,
      headsUpSeconds: 60,
      waitWhileQuiet: true,
    });
    expect(JSON.parse((await stored('zt.timer')) ?? 'null')).toEqual({ phase: 'idle', endsAt: null, durationMs: 0 });
    expect(await stored('zt.currentExercise')).toBe('"neck_rolls"');
    expect(await stored('zt.stats')).toBeNull();
    // The update check asks the host too, and the background companion is set up; nothing else is sent before the user acts.
    await opened.waitForCalls('plugin:tray|set_menu');
    expect((await calls()).map((call) => call.cmd).sort()).toEqual([
      'notification_permission',
      'plugin:quiet|configure',
      'plugin:quiet|listen',
      'plugin:session|configure',
      'plugin:session|listen',
      'plugin:tray|configure',
      'plugin:tray|listen',
      'plugin:tray|set_menu',
      'plugin:updater|check',
    ]);
  });
});

describe('the countdown', () => {
  it('Start asks for the permission and starts 30:00 of work without waiting for the answer', async () => {
    const opened = await open();
    const { page, stored } = opened;
    await page.getByRole('button', { name: 'Start', exact: true }).click();
    await page.locator('.ring.ring-working').waitFor();
    expect(await page.locator('.ring-time').textContent()).toBe('30:00');
    expect(await page.locator('.ring-label').textContent()).toBe('until your break');
    expect(await page.locator('.exercise-card .eyebrow').textContent()).toBe('Up next');
    expect(await opened.waitForCalls('request_notification_permission')).toHaveLength(1);
    expect(JSON.parse((await stored('zt.timer')) ?? 'null')).toEqual({
      phase: 'working',
      endsAt: NOW + 30 * MINUTE,
      durationMs: 30 * MINUTE,
    });

    await page.clock.setFixedTime(NOW + 1000);
    await page.locator('.ring-time', { hasText: /^29:59$/ }).waitFor();
    await page.clock.setFixedTime(NOW + 15 * MINUTE);
    await page.locator('.ring-time', { hasText: /^15:00$/ }).waitFor();
    // Half the work period gone: half the circle's dash pushed out.
    const offset = Number(await page.locator('.ring-arc').getAttribute('data-offset'));
    expect(offset).toBeCloseTo(Math.PI * 151, 3);
  });

  it('a work period that ran out while the program was closed gives the alert right after load, with one reminder', async () => {
    const opened = await open({
      store: timer({ phase: 'working', endsAt: NOW - 10 * MINUTE, durationMs: 30 * MINUTE }),
    });
    const { page } = opened;
    await page.locator('.ring.ring-alert').waitFor();
    expect(await page.locator('.ring-label.strong').textContent()).toBe('Time to move!');
    expect(await page.getByRole('button', { name: 'GO' }).isVisible()).toBe(true);
    expect(await page.locator('.exercise-card .eyebrow').textContent()).toBe('Now');
    await page.waitForFunction(() => document.title.startsWith('⏰'));
    expect(await page.title()).toBe('⏰ Time to move!');
    const shown = await opened.waitForCalls('show_notification');
    expect(shown).toEqual([{ cmd: 'show_notification', args: { title: 'Time to move!', body: 'Next: Neck rolls', actions: REMINDER_BUTTONS } }]);

    await page.getByRole('button', { name: 'GO' }).click();
    await page.locator('.ring.ring-exercising').waitFor();
    expect(await opened.waitForCalls('close_notification')).toHaveLength(1);
    expect(await page.title()).toBe('Zentrel');
    expect(await commands(opened, 'show_notification')).toHaveLength(1);
    expect(await page.locator('.ring-time').textContent()).toBe('02:00');
    expect(await page.locator('.ring-label').textContent()).toBe('keep going');
    expect(await page.getByRole('button', { name: 'Finish early' }).isVisible()).toBe(true);
  });

  it('a snooze counts down to a new alert and removes the reminder', async () => {
    const opened = await open({ store: timer({ phase: 'alert', endsAt: null, durationMs: 0 }) });
    const { page } = opened;
    await page.locator('.ring.ring-alert').waitFor();
    await page.waitForFunction(() => document.title === '⏰ Time to move!');
    await page.getByRole('button', { name: 'Snooze for 3 min' }).click();
    await page.locator('.ring.ring-snoozed').waitFor();
    expect(await page.locator('.ring-time').textContent()).toBe('03:00');
    expect(await page.locator('.ring-label').textContent()).toBe('until the reminder');
    expect(await opened.waitForCalls('close_notification')).toHaveLength(1);
    expect(await page.title()).toBe('Zentrel');
    // A restored alert is silent: it showed no reminder of its own.
    expect(await commands(opened, 'show_notification')).toHaveLength(0);
  });

  it('a three-per-break group at step 1 reads 2 / 3 and offers the next exercise, at the last step Finish early', async () => {
    const { page } = await open({
      store: {
        ...settings({ group: 'back_day' }),
        ...timer({ phase: 'exercising', endsAt: NOW + 30_000, durationMs: 40_000, step: 1 }),
      },
    });
    await page.locator('.ring.ring-exercising').waitFor();
    expect(await page.locator('.ring-label').textContent()).toBe('2 / 3 · keep going');
    expect(await page.locator('.ring-time').textContent()).toBe('00:30');
    expect(await page.locator('.block-card .eyebrow').textContent()).toBe('Now · 3 per break');
    expect(await page.locator('.block-card-row').count()).toBe(3);
    expect(await page.locator('.block-card-row.active .exercise-card-desc').count()).toBe(1);
    expect(await page.locator('.exercise-card-desc').count()).toBe(1);
    expect(await page.locator('.exercise-list.in-blocks > .exercise-block').count()).toBe(8);
    expect(await page.locator('.exercise-block.active').count()).toBe(1);
    expect(await page.locator('.exercise-list .badge').count()).toBe(0);

    await page.getByRole('button', { name: 'Next exercise' }).click();
    await page.locator('.ring-label', { hasText: '3 / 3 · keep going' }).waitFor();
    expect(await page.getByRole('button', { name: 'Finish early' }).isVisible()).toBe(true);
    expect(await page.locator('.ring-time').textContent()).toBe('00:40');
  });

  it('finishing the last exercise with automatic return off ends in Great job! and Back to work', async () => {
    const { page, stored } = await open({
      store: timer({ phase: 'exercising', endsAt: NOW + 90_000, durationMs: 120_000, step: 0 }),
    });
    await page.getByRole('button', { name: 'Finish early' }).click();
    await page.locator('.ring.ring-back').waitFor();
    expect(await page.locator('.ring-label.strong').textContent()).toBe('Great job!');
    expect(await page.locator('.hint').textContent()).toBe("Exercise done. Back to work, we'll remind you again.");
    expect(JSON.parse((await stored('zt.stats')) ?? '[]')).toEqual([{ exerciseId: 'neck_rolls', status: 'done', at: iso(NOW) }]);
    expect(await stored('zt.currentExercise')).toBe('"shoulder_rolls"');
    expect(await page.locator('.done-count').textContent()).toBe('1');
    expect(await page.locator('.exercise.done .exercise-name').allTextContents()).toEqual(['Neck rolls']);
    expect(await page.locator('.exercise.current .badge').textContent()).toBe('Up next');
    expect(await page.locator('.exercise.current .exercise-name').textContent()).toBe('Shoulder rolls');

    await page.getByRole('button', { name: 'Back to work' }).click();
    await page.locator('.ring.ring-working').waitFor();
    expect(await page.locator('.ring-time').textContent()).toBe('30:00');
  });

  it('Stop returns to idle from any phase without logging the unfinished exercise', async () => {
    const { page, stored } = await open({
      store: timer({ phase: 'exercising', endsAt: NOW + 90_000, durationMs: 120_000, step: 0 }),
    });
    await page.getByRole('button', { name: 'Stop' }).click();
    await page.locator('.ring.ring-idle').waitFor();
    expect(await stored('zt.stats')).toBeNull();
    expect(JSON.parse((await stored('zt.timer')) ?? 'null')).toEqual({ phase: 'idle', endsAt: null, durationMs: 0 });
  });
});
