// How long the progress view's figures take to build from a long activity log, in Chromium:
// the model from interface/progress, bundled on its own, runs over 50,000 generated records
// (about eight years of breaks, with skipped, unknown and broken ones among them).
//
//   node bench/progress-build.mjs      (needs interface/node_modules and /usr/bin/chromium)
//
// Prints the median and range of PROGRESS_RUNS builds (default 30) after a few warm-up runs.
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const repo = resolve(fileURLToPath(new URL('..', import.meta.url)));
const interfaceDir = join(repo, 'interface');
const fromInterface = createRequire(join(interfaceDir, 'package.json'));
const { build } = await import(pathToFileURL(fromInterface.resolve('vite')).href);
const { chromium } = fromInterface('playwright-core');

const RECORDS = 50_000;
const RUNS = Number(process.env.PROGRESS_RUNS ?? 30);
const WARM_UP = 5;

const ENTRY_ID = '\0progress-bench-entry';
const entry = {
  name: 'progress-bench-entry',
  // Vite hands the library entry over as a path under the root.
  resolveId: (id) => (id.endsWith('virtual:progress-bench') ? ENTRY_ID : null),
  load: (id) =>
    id === ENTRY_ID
      ? `export { buildProgress } from ${JSON.stringify(join(interfaceDir, 'progress/progressModel.ts'))};
export { muscleLookup } from ${JSON.stringify(join(interfaceDir, 'progress/exerciseMuscles.ts'))};`
      : null,
};

const output = await build({
  root: interfaceDir,
  configFile: false,
  logLevel: 'warn',
  plugins: [entry],
  build: {
    write: false,
    lib: { entry: 'virtual:progress-bench', formats: ['iife'], name: 'progressBench', fileName: 'progress' },
  },
});
const bundle = [output].flat()[0].output[0].code;

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const page = await browser.newPage();
  await page.addScriptTag({ content: bundle });
  const times = await page.evaluate(
    ({ records, runs, warmUp }) => {
      const { buildProgress, muscleLookup } = window.progressBench;
      const ids = ['neck_rolls', 'side_bends', 'squats', 'calf_raises', 'torso_twists', 'plank', 'gone_exercise'];
      const now = Date.now();
      const span = 8 * 365 * 86_400_000;
      const log = Array.from({ length: records }, (_, i) => {
        if (i % 997 === 0) return { exerciseId: 'neck_rolls', status: 'done', at: 'not a time' };
        const at = new Date(now - span + Math.floor((span * i) / records)).toISOString();
        return { exerciseId: ids[(i * 7) % ids.length], status: i % 11 === 0 ? 'skipped' : 'done', at };
      });
      const lookup = muscleLookup([], []);
      const times = [];
      for (let run = 0; run < warmUp + runs; run++) {
        const start = performance.now();
        buildProgress(log, new Date(), lookup);
        if (run >= warmUp) times.push(performance.now() - start);
      }
      return times;
    },
    { records: RECORDS, runs: RUNS, warmUp: WARM_UP },
  );
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(
    `progress figures from ${RECORDS} records: median ${median.toFixed(1)} ms ` +
      `(${times[0].toFixed(1)}–${times[times.length - 1].toFixed(1)} ms over ${times.length} runs; target 50 ms)`,
  );
} finally {
  await browser.close();
}
