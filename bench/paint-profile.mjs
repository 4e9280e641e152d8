// Where a running countdown's frames go, phase by phase, in the built interface in Chromium:
// style recalculations (and how many elements each touched), layouts, paints with the element
// painted and the area, paint invalidations by element, and frames drawn, over a span of each
// phase with the window visible.
//
//   node bench/paint-profile.mjs      (needs interface/node_modules and /usr/bin/chromium)
//
// PROFILE_SECONDS (10) sets the span; PROFILE_SIZE (1200x800) the window.
import { fakeHost, withBuiltInterface } from './lib/builtInterface.mjs';

const SPAN_MS = Number(process.env.PROFILE_SECONDS ?? 10) * 1000;
const [WIDTH, HEIGHT] = (process.env.PROFILE_SIZE ?? '1200x800').split('x').map(Number);
const MINUTE = 60_000;

/** Each phase's timer record, as the engine stores it, a little way into its countdown. */
function records(now) {
  return {
    working: { phase: 'working', endsAt: now + 20 * MINUTE, durationMs: 30 * MINUTE },
    snoozed: { phase: 'snoozed', endsAt: now + 4 * MINUTE, durationMs: 5 * MINUTE },
    exercising: { phase: 'exercising', endsAt: now + 90_000, durationMs: 2 * MINUTE, step: 0 },
    alert: { phase: 'alert', endsAt: null, durationMs: 0 },
    back: { phase: 'back', endsAt: null, durationMs: 0 },
  };
}

const CATEGORIES = [
  'devtools.timeline',
  'disabled-by-default-devtools.timeline',
  'disabled-by-default-devtools.timeline.frame',
  'disabled-by-default-devtools.timeline.invalidationTracking',
];

const log = (text) => process.stderr.write(`${text}\n`);

/** Area in CSS pixels of a Paint event's clip quad. */
function quadArea(quad) {
  if (!quad || quad.length < 8) return 0;
  const xs = [quad[0], quad[2], quad[4], quad[6]];
  const ys = [quad[1], quad[3], quad[5], quad[7]];
  return (Math.max(...xs) - Math.min(...xs)) * (Math.max(...ys) - Math.min(...ys));
}

async function describe(cdp, backendNodeId, names) {
  if (!backendNodeId) return '?';
  if (names.has(backendNodeId)) return names.get(backendNodeId);
  let text = `#${backendNodeId}`;
  try {
    const { node } = await cdp.send('DOM.describeNode', { backendNodeId });
    const attrs = node.attributes ?? [];
    const cls = attrs[attrs.indexOf('class') + 1];
    text = `${node.nodeName.toLowerCase()}${attrs.includes('class') && cls ? `.${cls.split(' ').join('.')}` : ''}`;
  } catch {
    // the node is gone
  }
  names.set(backendNodeId, text);
  return text;
}

async function profile(browser, url, phase, record) {
  const page = await browser.newPage({ viewport: { width: WIDTH, height: HEIGHT } });
  try {
    await page.addInitScript(fakeHost, { 'zt.timer': JSON.stringify(record) });
    await page.goto(url);
    await page.locator(`.ring.ring-${phase}`).waitFor();
    await page.waitForTimeout(2000);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('DOM.getDocument', { depth: -1 });
    await browser.startTracing(page, { categories: CATEGORIES });
    await page.waitForTimeout(SPAN_MS);
    const trace = JSON.parse((await browser.stopTracing()).toString());
    const events = trace.traceEvents ?? trace;
    const seconds = SPAN_MS / 1000;
    const count = (name) => events.filter((e) => e.name === name && e.ph !== 'E').length;
    const duration = (name) => events.filter((e) => e.name === name && e.ph === 'X').reduce((ms, e) => ms + (e.dur ?? 0) / 1000, 0);
    const recalcElements = events
      .filter((e) => e.name === 'UpdateLayoutTree')
      .reduce((n, e) => n + (e.args?.elementCount ?? e.args?.endData?.elementCount ?? 0), 0);
    const names = new Map();
    const paints = new Map();
    for (const e of events.filter((x) => x.name === 'Paint')) {
      const who = await describe(cdp, e.args?.data?.nodeId, names);
      const entry = paints.get(who) ?? { count: 0, area: 0 };
      entry.count += 1;
      entry.area += quadArea(e.args?.data?.clip);
      paints.set(who, entry);
    }
    const invalidations = new Map();
    for (const e of events.filter((x) => x.name === 'PaintInvalidationTracking')) {
      const who = e.args?.data?.nodeName ?? '?';
      invalidations.set(who, (invalidations.get(who) ?? 0) + 1);
    }
    const perSecond = (n) => (n / seconds).toFixed(2);
    const lines = [
      `## ${phase} (${WIDTH} × ${HEIGHT}, ${seconds} s)`,
      '',
      `Per second: frames ${perSecond(count('DrawFrame'))}, style recalculations ${perSecond(count('UpdateLayoutTree'))} ` +
        `(${perSecond(recalcElements)} elements), layouts ${perSecond(count('Layout'))}, paints ${perSecond(count('Paint'))}, ` +
        `pre-paints ${perSecond(count('PrePaint'))}; main-thread ms per second: style ${(duration('UpdateLayoutTree') / seconds).toFixed(2)}, ` +
        `layout ${(duration('Layout') / seconds).toFixed(2)}, paint ${(duration('Paint') / seconds).toFixed(2)}, ` +
        `script ${((duration('FunctionCall') + duration('TimerFire')) / seconds).toFixed(2)}`,
      '',
      '| Painted (layer owner) | Paints per second | Area per second (px²) |',
      '|---|---:|---:|',
      ...[...paints].sort((a, b) => b[1].area - a[1].area).map(([who, p]) => `| ${who} | ${perSecond(p.count)} | ${Math.round(p.area / seconds)} |`),
      '',
      '| Paint invalidations by element | Per second |',
      '|---|---:|',
      ...[...invalidations].sort((a, b) => b[1] - a[1]).slice(0, 12).map(([who, n]) => `| ${who} | ${perSecond(n)} |`),
      '',
    ];
    return lines.join('\n');
  } finally {
    await page.close();
  }
}

const wanted = (process.env.PROFILE_PHASES ?? 'working,snoozed,exercising,alert,back').split(',');
log('Building the interface');
await withBuiltInterface({}, async ({ url, browser }) => {
  for (const phase of wanted) {
    log(`Profiling ${phase} for ${SPAN_MS / 1000} s`);
    console.log(await profile(browser, url, phase, records(Date.now())[phase]));
  }
});
