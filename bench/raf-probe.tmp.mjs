import { fakeHost, withBuiltInterface } from './lib/builtInterface.mjs';
const MINUTE = 60000;
await withBuiltInterface({}, async ({ url, browser }) => {
  const page = await browser.newPage({ viewport: { width: 1200, height: 800 } });
  const now = Date.now();
  await page.addInitScript(() => {
    window.__inv = {}; window.__st = {};
    const def = Object.defineProperty;
    Object.defineProperty = function (o, k, d) {
      if (k === '__ZENTREL__') { const h = d.value; d = { value: Object.freeze({ ...h, invoke: (cmd, a, o2) => { window.__inv[cmd] = (window.__inv[cmd] || 0) + 1; return h.invoke(cmd, a, o2); } }) }; }
      return def.call(Object, o, k, d);
    };
    const st = window.setTimeout.bind(window);
    window.setTimeout = (f, ms, ...r) => { const k = ms + ' ' + (new Error().stack || '').split('\n').slice(2, 4).join(' | '); window.__st[k] = (window.__st[k] || 0) + 1; return st(f, ms, ...r); };
  });
  await page.addInitScript(fakeHost, { 'zt.timer': JSON.stringify({ phase: 'working', endsAt: now + 20 * MINUTE, durationMs: 30 * MINUTE }) });
  await page.addInitScript(() => {
    window.__raf = {};
    const orig = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (cb) => { const k = (new Error().stack || '').split('\n').slice(2, 6).join(' | '); window.__raf[k] = (window.__raf[k] || 0) + 1; return orig(cb); };
  });
  await page.goto(url);
  await page.locator('.ring.ring-working').waitFor();
  await page.waitForTimeout(3000);
  await page.evaluate(() => { window.__raf = {}; window.__inv = {}; window.__st = {}; });
  await page.waitForTimeout(10000);
  console.log(JSON.stringify(await page.evaluate(() => [window.__raf, window.__inv, window.__st]), null, 1));
});
