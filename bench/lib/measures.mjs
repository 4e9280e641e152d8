// One measured run of each kind. A subject is { label, plain: {binary, args}, driven: {binary, args},
// app: boolean }: `plain` is what a user runs, `driven` the same program under WebKitWebDriver.
import { Home, minimise, sleep, startDriven, startPlain } from './launch.mjs';
import { cpuSecondsOf, memoryOf, processNames, processTree, startedAtEpochMs, switchesOf, wakeupRate } from './procfs.mjs';

/**
 * The instant of the first frame with the main screen in it: the first contentful paint, taken
 * once `#root` has content. The entry document has nothing else to paint, so that paint is the
 * first frame after `#root` got its content. The floor's page has no `#root`; its one word is
 * the content.
 */
const DRAWN_AT = `
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  const root = document.getElementById('root');
  if (!paint || (root && root.childElementCount === 0)) return null;
  return performance.timeOrigin + paint.startTime;`;

/** Seconds from exec to the main screen (or the floor's page) drawn. */
export async function startSeconds(subject, { language = null } = {}) {
  const home = await Home.create();
  try {
    if (language && subject.app) await seedLanguage(home, subject, language);
    const session = await startDriven(home, subject.driven.binary, subject.driven.args);
    try {
      const drawnAt = await session.waitFor(DRAWN_AT, 30_000);
      return (drawnAt - startedAtEpochMs(session.pid)) / 1000;
    } finally {
      await session.quit();
    }
  } finally {
    home.dispose();
  }
}

/**
 * Prepares `home` so that the application starts in `language` (the code it stores, such as ru),
 * as after the person chose it; the start measured is then its second in that home.
 */
function seedLanguage(home, subject, language) {
  return onDrawnApp(home, subject, (session) => session.execute(`localStorage.setItem('zt.language', arguments[0]);`, language));
}

/** Runs `use` in a driven start of the application in `home` once its page is drawn, then closes it. */
export async function onDrawnApp(home, subject, use) {
  const session = await startDriven(home, subject.driven.binary, subject.driven.args);
  try {
    await session.waitFor(DRAWN_AT, 30_000);
    return await use(session);
  } finally {
    await session.quit(); // closing the window writes local storage out
  }
}

/** Summed RSS and PSS (MiB) of the subject's processes `afterMs` after it was started. */
export async function memoryAfterStart(subject, afterMs) {
  const home = await Home.create();
  try {
    const run = startPlain(home, subject.plain.binary, subject.plain.args);
    try {
      await sleep(afterMs);
      const tree = processTree(run.pid);
      return { ...memoryOf(tree), names: processNames(tree) };
    } finally {
      await run.stop();
    }
  } finally {
    home.dispose();
  }
}

/** Whether the interface in this build has a break engine: it writes `zt.timer` at start-up. */
const HAS_ENGINE = `return localStorage.getItem('zt.timer') !== null;`;

/** The timer record of each phase measured, as the engine stores it; countdowns start now. */
export function phaseRecord(phase, now = Date.now()) {
  const countdown = (durationMs, extra = {}) => ({ phase, endsAt: now + durationMs, durationMs, ...extra });
  switch (phase) {
    case 'working':
      return countdown(30 * 60_000);
    case 'snoozed':
      return countdown(5 * 60_000);
    case 'exercising':
      // Long enough to outlast the settling and the measured span.
      return countdown(3 * 60_000, { step: 0 });
    default:
      return { phase, endsAt: null, durationMs: 0 };
  }
}

const SEED_TIMER = `localStorage.setItem('zt.timer', arguments[0]);`;

/** The visible text of the countdown, or null when none is shown. */
const COUNTDOWN_TEXT = `return document.querySelector('.ring-time')?.textContent ?? null;`;

/** Whether the ring shows the phase. */
const RING_SHOWS = `return document.querySelector('.ring.ring-' + arguments[0]) !== null;`;

/**
 * Prepares `home` so that the application starts into `phase` (a running countdown for the
 * counting phases), and says whether it was seen (a build without the break engine shows none).
 */
export function seedPhase(home, subject, phase) {
  return onDrawnApp(home, subject, async (session) => {
    await sleep(500);
    if (!(await session.execute(HAS_ENGINE))) return false;
    await session.execute(SEED_TIMER, JSON.stringify(phaseRecord(phase)));
    await session.execute('location.reload();');
    const shown = await session.waitFor(RING_SHOWS, 10_000, phase).catch(() => false);
    if (!shown || phaseRecord(phase).endsAt === null) return shown;
    const first = await session.waitFor(COUNTDOWN_TEXT, 10_000).catch(() => null);
    if (first === null) return false;
    await sleep(1500);
    return (await session.execute(COUNTDOWN_TEXT)) !== first;
  });
}

/**
 * Share of one core (%) used by the subject's processes over `spanMs`, and their threads' wakeups
 * a second, first with the window visible, then minimised (unless `visibleOnly`). The application
 * starts in `phase`, a work countdown unless told, when the build has a break engine (`countdown`
 * says whether it ran).
 */
export async function cpuShare(subject, { settleMs, spanMs, phase = 'working', visibleOnly = false }) {
  const home = await Home.create();
  try {
    const countdown = subject.app ? await seedPhase(home, subject, phase) : null;
    const run = startPlain(home, subject.plain.binary, subject.plain.args);
    try {
      await sleep(settleMs);
      const visible = await shareOver(run.pid, spanMs);
      const shown = { visible: visible.share, visibleWakeups: visible.wakeups, countdown };
      if (visibleOnly) return shown;
      const windows = minimise(run.pid);
      if (windows === 0) throw new Error(`${subject.label}: no visible window to minimise`);
      await sleep(settleMs / 2);
      const minimised = await shareOver(run.pid, spanMs);
      return { ...shown, minimised: minimised.share, minimisedWakeups: minimised.wakeups };
    } finally {
      await run.stop();
    }
  } finally {
    home.dispose();
  }
}

/** CPU seconds and voluntary context switches (by thread id) of the tree so far, read once. */
function treeUsage(rootPid) {
  const pids = processTree(rootPid);
  return { cpu: cpuSecondsOf(pids), switches: new Map(pids.flatMap((pid) => [...switchesOf(pid)])) };
}

/** CPU share (% of a core) and wakeups per second of the tree over `spanMs`. */
export async function shareOver(rootPid, spanMs) {
  const before = treeUsage(rootPid);
  const startedAt = performance.now();
  await sleep(spanMs);
  const after = treeUsage(rootPid);
  const seconds = (performance.now() - startedAt) / 1000;
  return { share: (100 * (after.cpu - before.cpu)) / seconds, wakeups: wakeupRate(before.switches, after.switches, seconds) };
}

/** Texts of the break controls, from the interface's English table. */
export function breakControls(english) {
  return {
    start: english.actions.start,
    go: english.actions.go,
    next: english.actions.next,
    finish: english.actions.finish,
    back: english.actions.backToWork,
  };
}

const CLICK_BUTTON = `
  const wanted = arguments[0];
  const button = [...document.querySelectorAll('button')].find((b) => wanted.includes(b.textContent.trim()));
  if (!button) return null;
  button.click();
  return button.textContent.trim();`;

/**
 * Makes the work period end at once: timers of five minutes or more fire after 50 ms, so that
 * breaks follow each other in one long-lived document, as they do in use. Exercises, the tick,
 * the sound refill and the day check keep their times.
 */
const HURRY_WORK = `
  const original = window.setTimeout.bind(window);
  window.setTimeout = (handler, delay, ...rest) => original(handler, delay >= 300000 ? 50 : delay, ...rest);`;

/** Clicks the first of the wanted controls present; names GO without clicking it otherwise. */
const BREAK_STEP = `
  const [wanted, go] = arguments;
  const buttons = [...document.querySelectorAll('button')];
  for (const text of wanted) {
    const button = buttons.find((b) => b.textContent.trim() === text);
    if (button) {
      button.click();
      return text;
    }
  }
  return buttons.some((b) => b.textContent.trim() === go) ? 'go shown' : null;`;

/** One break as a user makes it: GO, every exercise, Back to work. */
async function simulateBreak(session, controls) {
  await session.waitFor(CLICK_BUTTON, 10_000, [controls.go]);
  // Up to three exercises, then Back to work; with automatic return to work the break ends in a
  // running work period instead, which shows GO again at once.
  for (let step = 0; step < 4; step += 1) {
    const clicked = await session.waitFor(BREAK_STEP, 10_000, [controls.back, controls.next, controls.finish], controls.go);
    if (clicked === controls.back || clicked === 'go shown') return;
    await sleep(20);
  }
  throw new Error('the break did not end after three exercises');
}

/**
 * Summed memory of the application after `count` simulated breaks and `settleMs` of rest, in the
 * WebDriver test variant; `{ skipped }` with the reason when it cannot be measured in this build.
 */
export async function memoryAfterBreaks(subject, { count, settleMs, controls }) {
  const home = await Home.create();
  try {
    const session = await startDriven(home, subject.driven.binary, subject.driven.args);
    try {
      await session.waitFor(DRAWN_AT, 30_000);
      await sleep(500);
      if (!(await session.execute(HAS_ENGINE))) return { skipped: 'no break engine in this build' };
      await session.execute(HURRY_WORK);
      await session.waitFor(CLICK_BUTTON, 10_000, [controls.start]);
      for (let i = 0; i < count; i += 1) {
        try {
          await simulateBreak(session, controls);
        } catch (error) {
          return { skipped: `break ${i + 1} could not be driven: ${error.message}` };
        }
      }
      await sleep(settleMs);
      return memoryOf(processTree(session.pid));
    } finally {
      await session.quit();
    }
  } finally {
    home.dispose();
  }
}
