// How often the views draw during 10 s of a running countdown, in the built interface in
// Chromium: today's list, its rows and the muscle figures must not draw at all; the ring's arc
// and countdown text draw with the tick, and nothing draws while the document is hidden.
//
//   node bench/render-count.mjs        (needs interface/node_modules and /usr/bin/chromium)
//
// The interface is built unminified with a probe that counts every component render by name
// through Preact's render hook; the probe is bench-only and never part of the shipped build.
import { fakeHost, withBuiltInterface } from './lib/builtInterface.mjs';

const SPAN_MS = Number(process.env.RENDER_SPAN_SECONDS ?? 10) * 1000;
/** Component names as the unminified build keeps them, with what they are. */
const WATCHED = [
  ['MainScreen', "the main screen"],
  ['TodayListView', "today's list"],
  ['ExerciseRow', "the list's rows"],
  ['MuscleFigure', 'muscle figures'],
  ['StageCardView', 'the stage card'],
  ['RingArc', "the ring's arc"],
  ['RingTime', 'the countdown text'],
];

const PROBE_ID = '\0render-count-probe';
const probe = {
  name: 'render-count-probe',
  enforce: 'pre',
  resolveId: (id) => (id === 'virtual:render-count-probe' ? PROBE_ID : null),
  load: (id) =>
    id === PROBE_ID
      ? `import { options } from 'preact';
const counts = new Map();
// Preact calls its render hook (options._render, "__r" in the published build) right before
// each component's render function; the hooks module chains onto it as well.
const previous = options.__r;
options.__r = (vnode) => {
  const type = vnode.type;
  if (typeof type === 'function') {
    const name = type.displayName || type.name;
    counts.set(name, (counts.get(name) || 0) + 1);
  }
  if (previous) previous(vnode);
};
window.__renderCounts = {
  read: () => Object.fromEntries(counts),
  reset: () => counts.clear(),
};`
      : null,
  transform: (code, id) => (id.endsWith('/interface/main.tsx') ? `import 'virtual:render-count-probe';\n${code}` : null),
};

const log = (text) => process.stderr.write(`${text}\n`);

log('Building the interface with the render probe');
await withBuiltInterface({ plugins: [probe] }, async ({ url, browser }) => {
  const page = await browser.newPage({ viewport: { width: 1200, height: 800 } });
  const now = Date.now();
  const day = new Date(now).toISOString();
  await page.addInitScript(fakeHost, {
    'zt.timer': JSON.stringify({ phase: 'working', endsAt: now + 20 * 60_000, durationMs: 30 * 60_000 }),
    'zt.stats': JSON.stringify([{ exerciseId: 'neck_rolls', status: 'done', at: day }]),
  });
  await page.goto(url);
  await page.locator('.ring.ring-working').waitFor();
  await page.waitForTimeout(1000);
  // What loading drew shows the probe sees every view it counts.
  const atLoad = await page.evaluate(() => window.__renderCounts.read());

  const measure = async (hidden) => {
    await page.evaluate((value) => window.__setHidden(value), hidden);
    await page.evaluate(() => window.__renderCounts.reset());
    await page.waitForTimeout(SPAN_MS);
    return page.evaluate(() => window.__renderCounts.read());
  };
  log(`Counting for ${SPAN_MS / 1000} s while visible, then ${SPAN_MS / 1000} s while hidden`);
  const visible = await measure(false);
  const hidden = await measure(true);

  const rows = WATCHED.map(([name, what]) => `| ${what} (${name}) | ${atLoad[name] ?? 0} | ${visible[name] ?? 0} | ${hidden[name] ?? 0} |`);
  const others = Object.keys({ ...visible, ...hidden }).filter((name) => !WATCHED.some(([watched]) => watched === name));
  console.log(`Renders during ${SPAN_MS / 1000} s of a running work countdown (1200 × 800, warm-up list of 8)\n`);
  console.log('| View | Loading (1 s) | Visible | Hidden |');
  console.log('|---|---:|---:|---:|');
  console.log(rows.join('\n'));
  if (others.length) console.log(`| other components (${others.join(', ')}) | | ${others.reduce((n, k) => n + (visible[k] ?? 0), 0)} | ${others.reduce((n, k) => n + (hidden[k] ?? 0), 0)} |`);
  const listAndFigures = ['TodayListView', 'ExerciseRow', 'MuscleFigure'].reduce((n, k) => n + (visible[k] ?? 0) + (hidden[k] ?? 0), 0);
  console.log(`\nToday's list and the figures: ${listAndFigures} renders (target 0).`);
});
