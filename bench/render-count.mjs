// How often the views draw during 10 s of a running countdown, in the built interface in
// Chromium: today's list, its rows and the muscle figures must not draw at all; the ring's arc
// and countdown text draw with the tick, and nothing draws while the document is hidden.
//
//   node bench/render-count.mjs        (needs interface/node_modules and /usr/bin/chromium)
//
// The interface is built unminified with a probe that counts every component render by name
// through Preact's render hook; the probe is bench-only and never part of the shipped build.
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const repo = resolve(fileURLToPath(new URL('..', import.meta.url)));
const interfaceDir = join(repo, 'interface');
const fromInterface = createRequire(join(interfaceDir, 'package.json'));
const { build } = await import(pathToFileURL(fromInterface.resolve('vite')).href);
const { chromium } = fromInterface('playwright-core');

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

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json', '.png': 'image/png', '.woff2': 'font/woff2' };

function serve(dir) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = path === '/' ? '/index.html' : path;
    readFile(join(dir, file))
      .then((body) => ({ body, type: TYPES[extname(file)] ?? 'application/octet-stream' }))
      .catch(() => readFile(join(dir, 'index.html')).then((body) => ({ body, type: TYPES['.html'] })))
      .then(({ body, type }) => {
        response.writeHead(200, { 'content-type': type });
        response.end(body);
      });
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// The page's host: permission granted, every other command answered with null.
function fakeHost(store) {
  if (!sessionStorage.getItem('seeded')) {
    sessionStorage.setItem('seeded', '1');
    for (const [key, text] of Object.entries(store)) localStorage.setItem(key, text);
  }
  const host = {
    invoke: (cmd) => Promise.resolve(cmd.endsWith('notification_permission') ? 'granted' : cmd === 'show_notification' ? true : null),
    listen() {},
    unlisten() {},
  };
  Object.defineProperty(window, '__ZENTREL__', { value: Object.freeze(host) });
  // The bench hides the document itself: a headless page stays visible.
  let hidden = false;
  Object.defineProperty(Document.prototype, 'hidden', { configurable: true, get: () => hidden });
  Object.defineProperty(Document.prototype, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
  window.__setHidden = (value) => {
    hidden = value;
    document.dispatchEvent(new Event('visibilitychange'));
  };
}

const log = (text) => process.stderr.write(`${text}\n`);

const outDir = await mkdtemp(join(tmpdir(), 'zentrel-render-count-'));
let browser;
let server;
try {
  log('Building the interface with the render probe');
  await build({
    root: interfaceDir,
    configFile: join(interfaceDir, 'vite.config.ts'),
    logLevel: 'warn',
    plugins: [probe],
    build: { outDir, emptyOutDir: true, minify: false },
  });
  server = await serve(outDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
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
} finally {
  await browser?.close();
  server?.close();
  await rm(outDir, { recursive: true, force: true });
}
