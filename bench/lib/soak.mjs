// The soak: whole break cycles, one after another in one long-lived document, driven by the
// application's own timer, with the memory of every process sampled every tenth cycle.
//
// Before the cycles start, two WebDriver calls prepare the page: automatic return to work is
// switched on, and a stand-in user is installed that presses GO at a fixed pace and nothing else.
// The countdowns' long timers are shortened, so that each work period and each exercise ends
// after SHORT_MS; the engine then moves through alert, the exercises and back to work by itself.
// Nothing is evaluated through WebDriver while the cycles run (the driver's own evaluations
// cost memory of their own); the page's log of cycles is read once at the end, and says whether
// every cycle began on its beat.
import { Home, sleep, startDriven } from './launch.mjs';
import { memoryOf, processNames, processTree } from './procfs.mjs';

const DRAWN = `return document.querySelector('.ring') !== null;`;

const AUTO_WORK = `
  const settings = JSON.parse(localStorage.getItem('zt.settings') || '{}');
  localStorage.setItem('zt.settings', JSON.stringify({ ...settings, autoWork: true }));
  localStorage.setItem('zt.timer', JSON.stringify({ phase: 'idle', endsAt: null, durationMs: 0 }));
  location.reload();`;

/**
 * The stand-in user. Timers of `SHORT_MS` or longer (the countdowns' ends, the heads-up) fire
 * after `SHORT_MS`; the tick, the sound cues and the page's other short timers keep their
 * times. Every `beatMs` it presses GO when the alert shows it, and logs the instant.
 */
const INSTALL_USER = `
  const [shortMs, beatMs, startText, goText] = arguments;
  const original = window.setTimeout.bind(window);
  window.setTimeout = (handler, delay, ...rest) => original(handler, delay >= 10000 ? shortMs : delay, ...rest);
  const find = (text) => [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === text);
  const log = { beats: 0, presses: [], missed: 0 };
  window.__soak = log;
  find(startText).click();
  const beginsAt = performance.now() + beatMs;
  const beat = () => {
    log.beats += 1;
    const go = find(goText);
    if (go) {
      go.click();
      log.presses.push(performance.now());
    } else {
      log.missed += 1;
    }
    original(beat, Math.max(0, beginsAt + log.beats * beatMs - performance.now()));
  };
  original(beat, beatMs);
  return performance.now();`;

const READ_LOG = `return { beats: window.__soak.beats, presses: window.__soak.presses.length, missed: window.__soak.missed };`;

/**
 * Runs `cycles` break cycles at one every `beatMs` in the application's test variant; returns
 * the summed RSS and PSS (MiB) after every tenth cycle, and the growth per 100 cycles after
 * `warmCycles`, or `{ skipped }` with the reason.
 */
export async function soak(subject, { cycles, beatMs, shortMs, warmCycles, controls, log }) {
  const home = await Home.create();
  try {
    const session = await startDriven(home, subject.driven.binary, subject.driven.args);
    try {
      await session.waitFor(DRAWN, 30_000);
      await sleep(500);
      await session.execute(AUTO_WORK);
      await sleep(500);
      await session.waitFor(DRAWN, 30_000);
      await sleep(1000);
      await session.execute(INSTALL_USER, shortMs, beatMs, controls.start, controls.go);
      const startedAt = performance.now();
      // Summed, and each process apart, so that growth can be placed.
      const sample = (cycles) => {
        const pids = processTree(session.pid);
        const names = processNames(pids);
        const each = Object.fromEntries(pids.map((pid, i) => [names[i], memoryOf([pid])]));
        return { cycles, ...memoryOf(pids), each };
      };
      const samples = [sample(0)];
      // Sampled half a beat after the tenth press, in the middle of a cycle, the same point each time.
      for (let done = 10; done <= cycles; done += 10) {
        const at = startedAt + done * beatMs + beatMs / 2;
        await sleep(Math.max(0, at - performance.now()));
        const taken = sample(done);
        samples.push(taken);
        const each = Object.entries(taken.each).map(([name, m]) => `${name} ${m.rss.toFixed(0)}/${m.pss.toFixed(0)}`);
        log?.(`soak: ${done} cycles, RSS ${taken.rss.toFixed(1)} MiB, PSS ${taken.pss.toFixed(1)} MiB (RSS/PSS: ${each.join(', ')})`);
      }
      const pageLog = await session.execute(READ_LOG);
      if (pageLog.missed > 0) {
        return { skipped: `${pageLog.missed} of ${pageLog.beats} beats found no GO to press (the cycle is slower than ${beatMs} ms)`, samples };
      }
      return { samples, growth: growthPer100(samples, warmCycles), pageLog };
    } finally {
      await session.quit();
    }
  } finally {
    home.dispose();
  }
}

/** Least-squares slope of RSS and PSS over the samples from `warmCycles` on, in MiB per 100 cycles. */
export function growthPer100(samples, warmCycles) {
  const used = samples.filter((s) => s.cycles >= warmCycles);
  const slope = (key) => {
    const n = used.length;
    const mx = used.reduce((a, s) => a + s.cycles, 0) / n;
    const my = used.reduce((a, s) => a + s[key], 0) / n;
    const sxy = used.reduce((a, s) => a + (s.cycles - mx) * (s[key] - my), 0);
    const sxx = used.reduce((a, s) => a + (s.cycles - mx) ** 2, 0);
    return sxx === 0 ? 0 : (100 * sxy) / sxx;
  };
  return { rss: slope('rss'), pss: slope('pss') };
}
