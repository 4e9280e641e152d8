// Builds the style preview and photographs it in headless Chromium at 1200 and 420 pixels
// wide, light and dark: the main screen in every phase, the component gallery, every
// dialog, and tooltips on hover and on keyboard focus. Then it checks a few behaviours that
// a picture cannot show (sticky stage, reduced motion, devices without hover) and prints
// what it found.
//
//   node tools/style-preview/render.mjs [output folder] [--only <part of a picture name>]
//
// Run it from interface/. The output folder defaults to /tmp/zentrel-style-preview; nothing
// is written into the repository. With --only, just the pictures whose names contain that
// text are taken, and the checks are skipped.

import { mkdir, rm } from 'node:fs/promises';
import { join, resolve, extname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { chromium } from 'playwright-core';

const here = fileURLToPath(new URL('.', import.meta.url));
const args = process.argv.slice(2);
const onlyAt = args.indexOf('--only');
const only = onlyAt >= 0 ? args.splice(onlyAt, 2)[1] : undefined;
const outRoot = resolve(args[0] ?? '/tmp/zentrel-style-preview');
const siteDir = join(outRoot, 'site');
const pngDir = join(outRoot, 'png');
// Requests to this origin are answered from the built files; nothing goes to the network.
const origin = 'http://style-preview.invalid';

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

const CONTENT_TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.json': 'application/json',
};

const WIDTHS = { wide: { width: 1200, height: 800 }, narrow: { width: 420, height: 860 } };
const THEMES = ['light', 'dark'];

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

async function open(browser, query, viewport, contextOptions = {}) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1, ...contextOptions });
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
    throw new Error(`the preview did not draw for ${query} (${problems.join('; ') || 'no error reported'})`);
  }
  // Let the entrance animations finish.
  await page.waitForTimeout(500);
  return { context, page, problems };
}

async function shoot(browser, name, query, viewport, { fullPage = true, prepare } = {}) {
  if (only && !name.includes(only)) return;
  const { context, page, problems } = await open(browser, query, viewport);
  if (prepare) await prepare(page);
  await page.screenshot({ path: join(pngDir, `${name}.png`), fullPage });
  await context.close();
  if (problems.length) console.log(`  ${name}: ${problems.join('; ')}`);
}

const SCREENS = {
  'screen-idle': 'view=screen&phase=idle&banners=0',
  'screen-alert': 'view=screen&phase=alert',
  'screen-snoozed': 'view=screen&phase=snoozed&banners=0',
  'screen-exercising-blocks': 'view=screen&phase=exercising&perBreak=3&banners=0&settings=1',
  'screen-working-chooser': 'view=screen&phase=working&banners=0&chooser=1',
  'screen-back-ru': 'view=screen&phase=back&banners=0&lang=ru',
  gallery: 'view=gallery',
};

const DIALOGS = ['set-editor', 'info', 'exercise-editor'];

async function photograph(browser) {
  for (const [size, viewport] of Object.entries(WIDTHS)) {
    for (const theme of THEMES) {
      for (const [name, query] of Object.entries(SCREENS)) {
        await shoot(browser, `${name}-${size}-${theme}`, `${query}&theme=${theme}`, viewport);
      }
      const dialogs = [...DIALOGS, size === 'wide' ? 'catalog' : 'catalog-card'];
      if (size === 'narrow') dialogs.push('catalog');
      for (const dialog of dialogs) {
        await shoot(browser, `dialog-${dialog}-${size}-${theme}`, `view=dialog&dialog=${dialog}&theme=${theme}`, viewport, {
          fullPage: false,
        });
      }
      // The set editor's list: block labels, an item edited in place, and the second item held
      // by its handle and dragged a little.
      await shoot(browser, `dialog-set-editor-list-${size}-${theme}`, `view=dialog&dialog=set-editor&theme=${theme}`, viewport, {
        fullPage: false,
        prepare: async (page) => {
          await page.evaluate(() => {
            const scroll = document.querySelector('dialog .modal-scroll');
            scroll.scrollTop = document.querySelector('dialog .draft-list').offsetTop - scroll.offsetTop - 40;
          });
          const handle = await page.locator('dialog .draft-item .drag-handle').nth(1).boundingBox();
          await page.mouse.move(handle.x + handle.width / 2, handle.y + handle.height / 2);
          await page.mouse.down();
          await page.mouse.move(handle.x + handle.width / 2, handle.y + handle.height / 2 + 14, { steps: 4 });
          await page.waitForTimeout(200);
        },
      });
    }
  }
}

async function tooltips(browser) {
  // A bubble centred over its button, and one kept inside the card at the end of a row.
  const TIPPED = { centre: '.theme-switch > button:first-child', last: '.group-select-head .set-actions > :last-child' };
  for (const theme of THEMES) {
    const { context, page } = await open(browser, `view=screen&phase=working&banners=0&theme=${theme}`, WIDTHS.wide);
    for (const [id, selector] of Object.entries(TIPPED)) {
      const target = page.locator(selector);
      await target.scrollIntoViewIfNeeded();
      await target.hover();
      await page.waitForTimeout(600);
      const box = await target.boundingBox();
      await page.screenshot({
        path: join(pngDir, `tooltip-hover-${id}-${theme}.png`),
        clip: { x: box.x - 120, y: box.y - 50, width: box.width + 240, height: box.height + 70 },
      });
    }
    await context.close();
  }
  // Keyboard focus shows the bubble at once.
  const { context, page } = await open(browser, 'view=screen&phase=working&banners=0&theme=dark', WIDTHS.wide);
  await page.keyboard.press('Tab');
  await page.waitForTimeout(200);
  await page.screenshot({ path: join(pngDir, 'tooltip-focus-header-dark.png'), clip: { x: 800, y: 0, width: 400, height: 110 } });
  await context.close();
}

async function checks(browser) {
  const results = [];
  const note = (what, ok, detail = '') => results.push(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? `: ${detail}` : ''}`);

  {
    const { context, page } = await open(browser, 'view=screen&phase=alert&banners=0', WIDTHS.wide);
    const pulse = await page.$eval('.ring-alert', (el) => getComputedStyle(el).animationName);
    note('the alert ring pulses', pulse === 'pulse', pulse);
    // The screen keeps --stage-h; the check sets it the same way and scrolls a long sidebar.
    const placed = await page.evaluate(async () => {
      const stage = document.querySelector('.stage');
      const sidebar = document.querySelector('.sidebar');
      sidebar.style.minHeight = '2400px';
      stage.style.setProperty('--stage-h', `${stage.offsetHeight}px`);
      window.scrollTo(0, 900);
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      const top = stage.getBoundingClientRect().top;
      return { top, expected: Math.min((innerHeight - stage.offsetHeight) / 2, innerHeight - stage.offsetHeight - 24) };
    });
    note('at 1200px the stage stays in view, centred, while the page scrolls', Math.abs(placed.top - placed.expected) < 1, JSON.stringify(placed));
    await context.close();
  }

  {
    const { context, page } = await open(browser, 'view=screen&phase=alert&banners=0', { width: 820, height: 800 });
    const order = await page.evaluate(() => {
      const stage = document.querySelector('.stage').getBoundingClientRect();
      const sidebar = document.querySelector('.sidebar').getBoundingClientRect();
      return { stageAbove: stage.bottom <= sidebar.top, position: getComputedStyle(document.querySelector('.stage')).position };
    });
    note('at 820px the stage stands above the sidebar and is not sticky', order.stageAbove && order.position === 'static', JSON.stringify(order));
    await context.close();
  }

  {
    const { context, page } = await open(browser, 'view=screen&phase=working&banners=0', WIDTHS.wide);
    const bloom = await page.evaluate(() => getComputedStyle(document.querySelector('.select-button .set-dot'), '::after').transitionDuration);
    await page.hover('.select-button');
    await page.waitForTimeout(900);
    const hovered = await page.evaluate(() => {
      const style = getComputedStyle(document.querySelector('.select-button .set-dot'), '::after');
      return { transform: style.transform, opacity: style.opacity };
    });
    note('the set dot halo blooms away on hover', hovered.opacity === '0' && hovered.transform !== 'none', `${bloom} → ${JSON.stringify(hovered)}`);
    await context.close();
  }

  {
    const { context, page } = await open(browser, 'view=screen&phase=alert&chooser=1', WIDTHS.wide, { reducedMotion: 'reduce' });
    const still = await page.evaluate(() => {
      const motion = [];
      for (const el of document.querySelectorAll('*')) {
        for (const pseudo of [null, '::before', '::after']) {
          const style = getComputedStyle(el, pseudo);
          const moving =
            style.animationName !== 'none' ||
            style.transitionDuration.split(',').some((d) => parseFloat(d) > 0);
          if (moving) motion.push(`${el.className || el.tagName}${pseudo ?? ''}`);
        }
      }
      return motion;
    });
    note('with reduced motion nothing animates or transitions', still.length === 0, still.slice(0, 5).join(', '));
    await page.hover('.select-option.active');
    const halo = await page.evaluate(() => {
      const style = getComputedStyle(document.querySelector('.select-option.active .set-dot'), '::after');
      return { transform: style.transform, opacity: style.opacity };
    });
    note('with reduced motion the set dot halo stays', halo.transform === 'none' && halo.opacity === '0.22', JSON.stringify(halo));
    await context.close();
  }

  {
    const { context, page } = await open(browser, 'view=screen&phase=working&banners=0&chooser=1', WIDTHS.wide, { hasTouch: true });
    const found = await page.evaluate(() => ({
      hover: matchMedia('(hover: hover)').matches,
      actions: getComputedStyle(document.querySelector('.select-option:not(.active) .select-actions')).opacity,
    }));
    if (found.hover) note('devices without hover: not emulated by this Chromium, skipped', true);
    else note('without hover the set options show their actions', found.actions === '1', JSON.stringify(found));
    await context.close();
  }

  {
    const { context, page } = await open(browser, 'view=dialog&dialog=set-editor', WIDTHS.wide);
    const labels = await page.evaluate(() =>
      [...document.querySelectorAll('.draft-list > .draft-item')].map((li) =>
        getComputedStyle(li, '::before').content,
      ),
    );
    const labelled = labels.flatMap((content, i) => (content === 'none' ? [] : [i + 1]));
    note('block labels stand above items 1, 4 and 7 with three per break', labelled.join() === '1,4,7', labels.join(' | '));
    await context.close();
  }

  {
    const { context, page } = await open(browser, 'view=screen&phase=alert', { width: 420, height: 860 });
    const unit = await page.evaluate(() => ({
      long: getComputedStyle(document.querySelector('.snooze-unit-long')).display,
      short: getComputedStyle(document.querySelector('.snooze-unit-short')).display,
      size: document.querySelector('.btn-snooze').getBoundingClientRect().width,
    }));
    note('at 420px the snooze shows the short unit and 40px buttons', unit.long === 'none' && unit.short !== 'none' && unit.size === 40, JSON.stringify(unit));
    await context.close();
  }

  return results;
}

await build({ configFile: join(here, 'vite.config.ts'), build: { outDir: siteDir } });
if (!only) await rm(pngDir, { recursive: true, force: true });
await mkdir(pngDir, { recursive: true });

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });
try {
  await photograph(browser);
  if (!only || 'tooltip'.includes(only) || only.startsWith('tooltip')) await tooltips(browser);
  if (!only) for (const line of await checks(browser)) console.log(line);
  console.log(`pictures written to ${pngDir}`);
} finally {
  await browser.close();
}
