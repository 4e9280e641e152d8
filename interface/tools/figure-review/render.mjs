// Builds the figure review page and photographs it in headless Chromium:
// one PNG per sheet, the first sheet in the dark theme, and an overview of
// every catalog exercise in each theme.
//
//   node tools/figure-review/render.mjs [output folder]   (run from interface/)
//
// The output folder defaults to /tmp/zentrel-figure-review.

import { mkdir, rm } from 'node:fs/promises';
import { join, resolve, extname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { chromium } from 'playwright-core';

const here = fileURLToPath(new URL('.', import.meta.url));
const outRoot = resolve(process.argv[2] ?? '/tmp/zentrel-figure-review');
const siteDir = join(outRoot, 'site');
const pngDir = join(outRoot, 'png');
// Requests to this origin are answered from the built files; nothing goes to the network.
const origin = 'http://figure-review.invalid';

const CHROMIUM_ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

const CONTENT_TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };

async function serveBuiltFiles(context) {
  await context.route('**/*', async (route) => {
    const url = new URL(route.request().url());
    if (url.origin !== origin) return route.abort();
    const relative = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
    const path = resolve(siteDir, relative);
    if (!path.startsWith(siteDir + '/')) return route.fulfill({ status: 404 });
    try {
      await route.fulfill({ path, contentType: CONTENT_TYPES[extname(path)] });
    } catch {
      await route.fulfill({ status: 404 });
    }
  });
}

async function openReview(browser, query) {
  const context = await browser.newContext({ viewport: { width: 1760, height: 1000 }, deviceScaleFactor: 1 });
  await serveBuiltFiles(context);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  await page.goto(`${origin}/index.html?${query}`);
  try {
    await page.waitForSelector('body[data-ready="true"]', { timeout: 15000 });
  } catch {
    throw new Error(`the review page did not draw (${problems.join('; ') || 'no error reported'})`);
  }
  return { context, page };
}

await build({ configFile: join(here, 'vite.config.ts'), build: { outDir: siteDir } });
await rm(pngDir, { recursive: true, force: true });
await mkdir(pngDir, { recursive: true });

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });
try {
  const light = await openReview(browser, 'theme=light');
  const sheets = await light.page.locator('section.sheet').all();
  for (const [i, sheet] of sheets.entries()) {
    await sheet.screenshot({ path: join(pngDir, `sheet-${String(i + 1).padStart(2, '0')}.png`) });
  }
  await light.context.close();

  for (const theme of ['light', 'dark']) {
    const overview = await openReview(browser, `theme=${theme}&layout=overview`);
    await overview.page.screenshot({ path: join(pngDir, `overview-${theme}.png`), fullPage: true });
    await overview.context.close();
  }

  const dark = await openReview(browser, 'theme=dark');
  await dark.page.locator('section.sheet').first().screenshot({ path: join(pngDir, 'sheet-01-dark.png') });
  await dark.context.close();

  console.log(`${sheets.length} sheets and the overview in both themes written to ${pngDir}`);
} finally {
  await browser.close();
}
