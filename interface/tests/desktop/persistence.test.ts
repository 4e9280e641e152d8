import { describe, expect, it } from 'vitest';
import en from '../../store/locales/en.json';
import ru from '../../store/locales/ru.json';
import type { ActivityRecord, TimerState } from '../../store/records';
import { sleep, type DesktopApp, type SessionBus } from './harness/desktopApp';
import type { NotificationServer } from './harness/notificationServer';
import { chooserLabels, chooseSet, createSet } from './harness/setChooser';
import {
  button,
  clickOn,
  css,
  SCREEN_TIMEOUT_MS,
  storedJson,
  storedRecords,
  storeJson,
  waitForElement,
  waitForPhase,
  waitForTextOf,
} from './harness/screen';
import { worldPerTest } from './harness/testWorld';

const world = worldPerTest();

const ownSet = { name: 'Evening stretch', perBreak: 1, exercises: ['Cat stretch'] } as const;

/** Positions of today's list rows marked done. */
function doneRows(session: DesktopApp['session']): Promise<number[]> {
  return session.execute(`
    return [...document.querySelectorAll('.exercise-list li.exercise')]
      .flatMap((row, i) => (row.classList.contains('done') ? [i] : []));`);
}

/** A home whose work period is over, on the test's bus: the next start begins with a break due. */
async function homeWithBreakDue(): Promise<{ home: string; bus: SessionBus; server: NotificationServer }> {
  const { home, bus, server } = await world.homeWithServer();
  const first = await world.start({ home, bus });
  await waitForElement(first.session, button(en.actions.start));
  await first.session.waitFor(`return localStorage.getItem('zt.timer') !== null`, SCREEN_TIMEOUT_MS);
  const overdue: TimerState = { phase: 'working', endsAt: Date.now() - 1000, durationMs: 30 * 60_000 };
  await storeJson(first.session, { 'zt.timer': overdue });
  await sleep(1000);
  await first.quit();
  await first.stop({ keepHome: true });
  return { home, bus, server };
}

describe('what the user changed survives the end of the application', () => {
  it.each([
    ['Ctrl+Q', (a: DesktopApp) => a.pressQuitKeys()],
    ['SIGTERM', (a: DesktopApp) => a.signal('SIGTERM')],
  ])('finds timer, marks, language, theme and own set again after %s', async (_how, end) => {
    const { server, ...place } = await homeWithBreakDue();
    let app = await world.start(place);
    const { session } = app;

    // One exercise done, then work runs again.
    await waitForPhase(session, 'alert');
    await clickOn(session, button(en.actions.go));
    await clickOn(session, button(en.actions.finish));
    await clickOn(session, button(en.actions.backToWork));
    await waitForPhase(session, 'working');
    expect(await storedJson<ActivityRecord[]>(session, 'zt.stats')).toHaveLength(1);

    await createSet(session, en, ownSet);
    await chooseSet(session, en.groups.warmup);
    await expect.poll(() => doneRows(session), { timeout: SCREEN_TIMEOUT_MS }).toEqual([0]);

    await clickOn(session, css(`.theme-switch button[aria-label="${en.theme.dark}"]`));
    await session.waitFor(`return document.documentElement.dataset.theme === 'dark'`, SCREEN_TIMEOUT_MS);
    await clickOn(session, css('.lang-menu-button'));
    await clickOn(session, css('.lang-menu-item[lang="ru"]'));
    await waitForTextOf(session, '.brand-tagline', ru.app.tagline);

    const before = await storedRecords(session);
    expect(JSON.parse(before['zt.timer'])).toMatchObject({ phase: 'working' });
    await sleep(1000);
    await end(app);
    await app.stop({ keepHome: true });

    app = await world.start(place);
    const again = app.session;
    await waitForPhase(again, 'working');
    // Every record as it stood: timer (phase and end), log, sets, settings with the theme, language.
    expect(await storedRecords(again)).toEqual(before);

    expect(await again.execute(`return document.documentElement.lang`)).toBe('ru');
    await waitForTextOf(again, '.brand-tagline', ru.app.tagline);
    await waitForTextOf(again, '.ring-label', ru.phase.working);
    expect(await again.execute(`return document.documentElement.dataset.theme`)).toBe('dark');

    // The list is drawn after the restored countdown; a loaded machine may show it later.
    await expect.poll(() => doneRows(again), { timeout: SCREEN_TIMEOUT_MS }).toEqual([0]);
    await waitForTextOf(again, '.done-count', '1');

    const labels = await chooserLabels(again);
    expect(labels).toContain(ownSet.name);
    expect(labels).toContain(ru.groups.warmup);

    // The break of the first run called and was closed by GO; a restored running countdown calls no one.
    expect(server.calls.map((call) => call.method)).toEqual(['Notify', 'CloseNotification']);
  });
});
