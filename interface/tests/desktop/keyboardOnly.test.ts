// The whole cycle in the real window with the keyboard only: every step is an X key press, and
// after each press the focused element is the expected one, never the page body.
import { execFileSync } from 'node:child_process';
import { describe, expect, it } from 'vitest';
import en from '../../store/locales/en.json';
import type { ExerciseSet, Settings, TimerState } from '../../store/records';
import { sleep, type DesktopApp } from './harness/desktopApp';
import { fill, SCREEN_TIMEOUT_MS, storedJson, storeJson, waitForPhase } from './harness/screen';
import { worldPerTest } from './harness/testWorld';

const world = worldPerTest();

/** What the focus should be on: a selector it matches, and its name where that tells more. */
interface Focus {
  selector: string;
  name?: string;
}

const FOCUS_SCRIPT = `
  const [selector, name] = arguments;
  const element = document.activeElement;
  if (!element || element === document.body || !element.matches(selector)) return false;
  const named = (element.getAttribute('aria-label') ?? element.textContent ?? '').trim();
  return name === null || named === name;`;

const DESCRIBE_FOCUS = `
  const element = document.activeElement;
  if (!element || element === document.body) return '(body)';
  return element.outerHTML.slice(0, 160);`;

/** Gives the window the X keyboard focus (there is no window manager to do it). */
function focusWindow(app: DesktopApp): void {
  const window = execFileSync('xdotool', ['search', '--onlyvisible', '--pid', String(app.pid), '--name', '^Zentrel$'])
    .toString()
    .trim()
    .split('\n')[0];
  execFileSync('xdotool', ['windowfocus', '--sync', window]);
}

async function expectFocus(app: DesktopApp, focus: Focus, after: string): Promise<void> {
  try {
    await app.session.waitFor(FOCUS_SCRIPT, SCREEN_TIMEOUT_MS, focus.selector, focus.name ?? null);
  } catch {
    const actual = await app.session.execute<string>(DESCRIBE_FOCUS);
    throw new Error(`after ${after} the focus is on ${actual}, not on ${focus.selector} ${focus.name ?? ''}`);
  }
}

/** One press of an X key (xdotool's names), then the focus it must leave. */
async function press(app: DesktopApp, key: string, focus: Focus): Promise<void> {
  execFileSync('xdotool', ['key', '--clearmodifiers', key]);
  await expectFocus(app, focus, key);
}

/** Types text into the focused field, key by key. */
async function typeText(app: DesktopApp, text: string, field: Focus): Promise<void> {
  execFileSync('xdotool', ['type', '--delay', '20', text]);
  await app.session.waitFor('return document.activeElement.value === arguments[0]', SCREEN_TIMEOUT_MS, text);
  await expectFocus(app, field, `typing ${text}`);
}

/**
 * Presses Tab (or Shift+Tab) until the focus reaches `target`; every stop on the way must be
 * inside `within` and never the body.
 */
async function tabTo(app: DesktopApp, target: Focus, within: string, key = 'Tab', most = 40): Promise<void> {
  for (let i = 0; i < most; i++) {
    execFileSync('xdotool', ['key', '--clearmodifiers', key]);
    await expectFocus(app, { selector: `${within} *` }, `${key} no. ${i + 1}`);
    const there = await app.session.execute<boolean>(FOCUS_SCRIPT, target.selector, target.name ?? null);
    if (there) return;
  }
  throw new Error(`${most} presses of ${key} never reached ${target.selector} ${target.name ?? ''}`);
}

/** Ends the running countdown a few seconds from now, across a restart, while the window stays unused. */
async function countdownEndsSoon(running: DesktopApp, phase: TimerState['phase']): Promise<DesktopApp> {
  const timer = await storedJson<TimerState>(running.session, 'zt.timer');
  expect(timer?.phase).toBe(phase);
  await storeJson(running.session, { 'zt.timer': { ...timer, endsAt: Date.now() + 6000 } });
  await sleep(1000);
  await running.quit();
  await running.stop({ keepHome: true });
  const app = await world.start({ home: running.home, bus: running.bus });
  focusWindow(app);
  return app;
}

const button = (name: string, within = ''): Focus => ({ selector: `${within} button`.trim(), name });
const STOP = button(en.actions.stop, '.actions');
const GO = button(en.actions.go, '.ring');

describe('keyboard only, in the real window', () => {
  it('makes a set with a catalog exercise, works, takes the break, snoozes and changes a setting', { timeout: 300_000 }, async () => {
    const { home, bus } = await world.homeWithServer();
    let app = await world.start({ home, bus });
    focusWindow(app);

    // A set of two per break: one exercise typed, one taken from the catalog.
    await tabTo(app, { selector: '.select-button' }, '.app');
    await press(app, 'Down', { selector: '.select-list' });
    await press(app, 'Home', { selector: '.select-list' });
    await press(app, 'Return', { selector: 'dialog input' });
    await typeText(app, 'Keys', { selector: 'dialog input' });
    await tabTo(app, button('2', '.set-per-break'), 'dialog');
    await press(app, 'Return', button('2', '.set-per-break'));
    await tabTo(app, { selector: '.exercise-draft input' }, 'dialog');
    await typeText(app, 'Arm circles', { selector: '.exercise-draft input' });
    await press(app, 'Return', { selector: '.exercise-draft input' });
    await press(app, 'shift+Tab', button(en.catalog.open, '.exercise-draft'));
    await press(app, 'Return', { selector: '.catalog input[type="search"]' });
    await typeText(app, 'Plank', { selector: '.catalog input[type="search"]' });
    await tabTo(app, { selector: '.catalog .picker-item' }, 'dialog.catalog');
    await press(app, 'Return', { selector: '.catalog .picker-item.active' });
    const picked = await app.session.execute<string>('return document.querySelector(".catalog-card h2").textContent');
    await tabTo(app, button(en.catalog.take), 'dialog.catalog');
    await press(app, 'Return', { selector: '.exercise-draft input' });
    await press(app, 'Return', { selector: '.exercise-draft input' });
    await tabTo(app, button(en.customSets.save), 'dialog');
    await press(app, 'Return', { selector: '.select-button' });
    const [set] = (await storedJson<ExerciseSet[]>(app.session, 'zt.customSets'))!;
    expect(set).toMatchObject({ name: 'Keys', perBreak: 2 });
    expect(set.exercises.map((entry) => entry.name)).toEqual(['Arm circles', picked]);
    expect(set.exercises[1].catalogId).toEqual(expect.any(String));

    // Work, then the break: GO, each exercise, back to work.
    await tabTo(app, button(en.actions.start, '.ring'), '.app');
    await press(app, 'Return', STOP);
    app = await countdownEndsSoon(app, 'working');
    await waitForPhase(app.session, 'alert');
    await expectFocus(app, GO, 'the break came');
    // Past the break's exercises to the first snooze choice.
    await tabTo(app, button(fill(en.actions.snoozeMinutes, { count: 1 }), '.snooze'), '.stage');
    await press(app, 'Return', STOP);
    app = await countdownEndsSoon(app, 'snoozed');
    await waitForPhase(app.session, 'alert');
    await expectFocus(app, GO, 'the snooze ran out');
    await press(app, 'Return', button(en.actions.next, '.actions'));
    await press(app, 'Return', button(en.actions.finish, '.actions'));
    await press(app, 'Return', button(en.actions.backToWork, '.ring'));
    await press(app, 'Return', STOP);
    await waitForPhase(app.session, 'working');

    // The settings: the work period one minute longer, then closed with Escape.
    await tabTo(app, { selector: '.timer-settings .icon-btn' }, '.app', 'shift+Tab');
    // With a fine pointer the work field takes the focus at once; else it is the next stop.
    await press(app, 'Return', { selector: '.settings-popover input, .timer-settings .icon-btn[aria-expanded="true"]' });
    const onField = await app.session.execute<boolean>('return document.activeElement.matches(".settings-popover input")');
    if (!onField) await tabTo(app, { selector: '.settings-popover input' }, '.timer-settings');
    await press(app, 'Up', { selector: '.settings-popover input' });
    await press(app, 'Return', { selector: '.settings-popover input' });
    await press(app, 'Escape', { selector: '.timer-settings .icon-btn' });
    await app.session.waitFor(
      'return JSON.parse(localStorage.getItem("zt.settings")).workMinutes === 31',
      SCREEN_TIMEOUT_MS,
    );
    expect((await storedJson<Settings>(app.session, 'zt.settings'))?.workMinutes).toBe(31);
  });
});
