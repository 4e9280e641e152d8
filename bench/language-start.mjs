// Start of the built interface in Chromium, per language, for builds side by side: from
// navigation to the main screen's first frame (the first animation frame after `.app` exists),
// and the script time up to then (Chromium's ScriptDuration), which a loaded machine disturbs
// less. Only the page's part of a start; the host's part does not depend on the languages.
//
//   node bench/language-start.mjs <dist> [<dist> …]   (each a `vite build` output directory)
//
// LANGUAGE_START_RUNS starts per build and language (default 15), alternating between builds
// so that load on the machine falls on all alike. Prints the median and range in ms.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = resolve(fileURLToPath(new URL('..', import.meta.url)));
const { chromium } = createRequire(join(repo, 'interface/package.json'))('playwright-core');

const RUNS = Number(process.env.LANGUAGE_START_RUNS ?? 15);
const LOCALES = ['en-US', 'ru-RU', 'de-DE'];
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json', '.woff2': 'font/woff2', '.png': 'image/png' };
const dists = process.argv.slice(2).map((dir) => resolve(dir));
if (dists.length === 0) throw new Error('usage: node bench/language-start.mjs <dist> [<dist> …]');

function serve(root) {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    try {
      const body = await readFile(join(root, path === '/' ? 'index.html' : path));
      response.writeHead(200, { 'content-type': TYPES[extname(path || '.html')] ?? 'text/html' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

const servers = await Promise.all(dists.map(serve));
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const times = new Map();
try {
  for (let run = 0; run < RUNS + 2; run += 1) {
    for (const locale of LOCALES) {
      for (const [i, server] of servers.entries()) {
        const context = await browser.newContext({ locale, viewport: { width: 1200, height: 800 } });
        const page = await context.newPage();
        const cdp = await context.newCDPSession(page);
        await cdp.send('Performance.enable');
        await page.addInitScript(() => {
          new MutationObserver((_, observer) => {
            if (!document.querySelector('.app')) return;
            observer.disconnect();
            requestAnimationFrame(() => (window.__drawn = performance.now()));
          }).observe(document, { childList: true, subtree: true });
        });
        await page.goto(`http://127.0.0.1:${server.address().port}/`);
        await page.waitForFunction(() => window.__drawn !== undefined);
        const drawn = await page.evaluate(() => window.__drawn);
        const { metrics } = await cdp.send('Performance.getMetrics');
        const script = 1000 * metrics.find((metric) => metric.name === 'ScriptDuration').value;
        await context.close();
        // The first two rounds warm the browser's caches of its own.
        if (run < 2) continue;
        const key = `${dists[i]} ${locale}`;
        const [drawnTimes, scriptTimes] = times.get(key) ?? [[], []];
        times.set(key, [
          [...drawnTimes, drawn],
          [...scriptTimes, script],
        ]);
      }
    }
  }
} finally {
  await browser.close();
  for (const server of servers) server.close();
}
const summary = (list) => {
  const sorted = [...list].sort((a, b) => a - b);
  return `median ${sorted[Math.floor(sorted.length / 2)].toFixed(0)} ms (${sorted[0].toFixed(0)}–${sorted.at(-1).toFixed(0)})`;
};
for (const [key, [drawn, script]] of times) {
  console.log(`${key}: drawn ${summary(drawn)}; script ${summary(script)}; ${drawn.length} starts`);
}
