// Measures Zentrel against the floor (a bare WebKitGTK window, bench/floor_window.cpp) and prints
// the table. Run it through bench/run.sh, which builds what it needs and provides the X server.
//
// Environment: BENCH_RUNS (start and memory runs, 5), BENCH_CPU_RUNS (3), BENCH_CPU_SECONDS (60),
// BENCH_BREAKS (100), BENCH_SOAK_CYCLES (220), BENCH_ONLY (comma-separated:
// start,memory,breaks,soak,cpu,phases,size; phases is the visible CPU of each phase of the cycle),
// BENCH_LANGUAGE (the interface language the start is measured in, such as ru: chosen in a first
// start, so the measured one is the second in its home; the system's, English, when unset).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { cpus, loadavg, totalmem } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { breakControls, cpuShare, memoryAfterBreaks, memoryAfterStart, startSeconds } from './lib/measures.mjs';
import { soak } from './lib/soak.mjs';
import { markdownTable, summary } from './lib/report.mjs';
import { compressedInterfaceMiB, fileMiB, strippedMiB } from './lib/sizes.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const out = join(repo, 'build-bench');
const version = /project\(zentrel VERSION ([0-9.]+)/.exec(readFileSync(join(repo, 'CMakeLists.txt'), 'utf8'))[1];

const config = {
  runs: Number(process.env.BENCH_RUNS ?? 5),
  cpuRuns: Number(process.env.BENCH_CPU_RUNS ?? 3),
  cpuSpanMs: Number(process.env.BENCH_CPU_SECONDS ?? 60) * 1000,
  breaks: Number(process.env.BENCH_BREAKS ?? 100),
  soakCycles: Number(process.env.BENCH_SOAK_CYCLES ?? 220),
  soakBeatMs: 2500,
  soakShortMs: 300,
  soakWarmCycles: 20,
  memoryAfterMs: 10_000,
  settleMs: 10_000,
};
const only = new Set((process.env.BENCH_ONLY ?? 'start,memory,breaks,soak,cpu,phases,size').split(','));

const paths = {
  app: join(out, 'app/stage/bin/zentrel'),
  appBuildTree: join(out, 'app/host/zentrel'),
  automation: join(out, 'automation/stage/bin/zentrel'),
  floor: join(out, 'floor/zentrel_floor'),
  deb: join(out, `app/zentrel_${version}_amd64.deb`),
  documents: join(out, 'app/host/generated/documents_data.cpp'),
};
for (const [name, path] of Object.entries(paths)) {
  if (!existsSync(path)) throw new Error(`${name} is missing (${path}); run bench/run.sh`);
}

const app = {
  label: 'Zentrel',
  app: true,
  plain: { binary: paths.app, args: [] },
  driven: { binary: paths.automation, args: ['--automation'] },
};
function floor(label, args) {
  return { label, app: false, plain: { binary: paths.floor, args }, driven: { binary: paths.floor, args: [...args, '--automation'] } };
}
const floorTuned = floor('floor, app tuning', ['--tuning=app']);
const floorDefaults = floor('floor, WebKit defaults', []);
const cpuSubjects = {
  app,
  tuned1s: floor('floor, app tuning, text every 1 s', ['--tuning=app', '--tick=1000']),
  tuned250: floor('floor, app tuning, text every 250 ms', ['--tuning=app', '--tick=250']),
  tunedStill: floor('floor, app tuning, no timer', ['--tuning=app']),
  defaults1s: floor('floor, WebKit defaults, text every 1 s', ['--tick=1000']),
};

const log = (text) => process.stderr.write(`${new Date().toISOString().slice(11, 19)} ${text}\n`);

/** Runs `measure` for each subject, `runs` times, interleaved so that drift hits all alike. */
async function collect(name, subjects, runs, measure) {
  const values = Object.fromEntries(Object.keys(subjects).map((key) => [key, []]));
  for (let run = 1; run <= runs; run += 1) {
    for (const [key, subject] of Object.entries(subjects)) {
      const value = await measure(subject);
      log(`${name} ${run}/${runs} ${subject.label}: ${JSON.stringify(value)}`);
      values[key].push(value);
    }
  }
  return values;
}

function machine() {
  const debian = readFileSync('/etc/debian_version', 'utf8').trim();
  const pkg = (name) => execFileSync('dpkg-query', ['-W', '-f=${Version}', name]).toString();
  return (
    `${cpus()[0].model.trim()}, ${cpus().length} cores, ${(totalmem() / 2 ** 30).toFixed(0)} GiB; ` +
    `Debian ${debian}, Linux ${execFileSync('uname', ['-r']).toString().trim()}; ` +
    `WebKitGTK ${pkg('libwebkit2gtk-4.1-0')}, GTK ${pkg('libgtk-3-0')}; Xvfb, no window manager`
  );
}

/** The commit measured, and whether the host or the interface had changes not yet committed. */
function sources() {
  const git = (...args) => execFileSync('git', ['-C', repo, ...args]).toString().trim();
  const dirty = git('status', '--porcelain', '--', 'host', 'interface', 'CMakeLists.txt').length > 0;
  return `${git('rev-parse', '--short=7', 'HEAD')}${dirty ? ' with uncommitted changes' : ''}`;
}

const startedAt = new Date();
const loadBefore = loadavg()[0];
const results = { date: startedAt.toISOString(), machine: machine(), sources: sources(), config };

if (only.has('start')) {
  const values = await collect('start', { app, floorTuned, floorDefaults }, config.runs, (s) =>
    startSeconds(s, { language: process.env.BENCH_LANGUAGE }),
  );
  results.start = Object.fromEntries(Object.entries(values).map(([k, v]) => [k, summary(v)]));
}
if (only.has('memory')) {
  const values = await collect('memory', { app, floorTuned, floorDefaults }, config.runs, (s) =>
    memoryAfterStart(s, config.memoryAfterMs),
  );
  results.memory = Object.fromEntries(
    Object.entries(values).map(([k, v]) => [
      k,
      { rss: summary(v.map((m) => m.rss)), pss: summary(v.map((m) => m.pss)), processes: v[0].names },
    ]),
  );
}
if (only.has('breaks')) {
  const english = JSON.parse(readFileSync(join(repo, 'interface/store/locales/en.json'), 'utf8'));
  const value = await memoryAfterBreaks(app, {
    count: config.breaks,
    settleMs: config.settleMs,
    controls: breakControls(english),
  });
  log(`breaks: ${JSON.stringify(value)}`);
  results.breaks = value;
}
if (only.has('soak')) {
  const english = JSON.parse(readFileSync(join(repo, 'interface/store/locales/en.json'), 'utf8'));
  results.soak = await soak(app, {
    cycles: config.soakCycles,
    beatMs: config.soakBeatMs,
    shortMs: config.soakShortMs,
    warmCycles: config.soakWarmCycles,
    controls: breakControls(english),
    log,
  });
  log(`soak: ${JSON.stringify(results.soak.growth ?? results.soak.skipped)}`);
}
if (only.has('cpu')) {
  const values = await collect('cpu', cpuSubjects, config.cpuRuns, (s) =>
    cpuShare(s, { settleMs: config.settleMs, spanMs: config.cpuSpanMs }),
  );
  results.cpu = Object.fromEntries(
    Object.entries(values).map(([k, v]) => [
      k,
      {
        visible: summary(v.map((c) => c.visible)),
        visibleWakeups: summary(v.map((c) => c.visibleWakeups)),
        minimised: summary(v.map((c) => c.minimised)),
        countdown: v[0].countdown,
      },
    ]),
  );
}
const PHASES = ['working', 'snoozed', 'exercising', 'alert', 'back'];
if (only.has('phases')) {
  const subjects = Object.fromEntries(PHASES.map((phase) => [phase, { ...app, label: `Zentrel, ${phase}`, phase }]));
  const values = await collect('phases', { ...subjects, tuned1s: cpuSubjects.tuned1s }, config.cpuRuns, (s) =>
    cpuShare(s, { settleMs: config.settleMs, spanMs: config.cpuSpanMs, phase: s.phase, visibleOnly: true }),
  );
  results.phases = Object.fromEntries(Object.entries(values).map(([k, v]) => [k, summary(v.map((c) => c.visible))]));
  results.phaseWakeups = Object.fromEntries(Object.entries(values).map(([k, v]) => [k, summary(v.map((c) => c.visibleWakeups))]));
}
if (only.has('size')) {
  results.size = {
    app: strippedMiB(paths.app),
    appUnstripped: fileMiB(paths.appBuildTree),
    floor: strippedMiB(paths.floor),
    interface: compressedInterfaceMiB(paths.documents),
    deb: fileMiB(paths.deb),
  };
}
results.load = { before: loadBefore, after: loadavg()[0] };

const countdownNote =
  results.cpu && results.cpu.app.countdown === false ? 'not yet measurable: no countdown in this build' : undefined;
const rows = [];
if (results.start) {
  rows.push({
    measure: 'Start: exec to main screen drawn',
    unit: 's',
    digits: 3,
    app: results.start.app,
    floor: results.start.floorTuned,
    floorDefaults: results.start.floorDefaults,
    target: { text: '≤ 1.15 × floor', met: (a, f) => a <= 1.15 * f },
  });
}
if (results.memory) {
  for (const kind of ['rss', 'pss']) {
    rows.push({
      measure: `Memory 10 s after start, summed ${kind.toUpperCase()}`,
      unit: 'MiB',
      digits: 0,
      app: results.memory.app[kind],
      floor: results.memory.floorTuned[kind],
      floorDefaults: results.memory.floorDefaults[kind],
      target: kind === 'rss' ? { text: '≤ 300 MiB', met: (a) => a <= 300 } : undefined,
    });
  }
}
if (results.breaks) {
  for (const kind of ['rss', 'pss']) {
    rows.push({
      measure: `Memory after ${config.breaks} breaks, summed ${kind.toUpperCase()}`,
      unit: 'MiB',
      digits: 0,
      app: results.breaks.skipped ? null : results.breaks[kind],
      floor: results.memory?.floorTuned[kind] ?? null,
      floorDefaults: results.memory?.floorDefaults[kind] ?? null,
      target: kind === 'rss' ? { text: '≤ 300 MiB', met: (a) => a <= 300 } : undefined,
      note: results.breaks.skipped ? `not yet measurable: ${results.breaks.skipped}` : undefined,
    });
  }
}
if (results.soak) {
  const { growth, samples, skipped } = results.soak;
  const first = samples.find((x) => x.cycles === config.soakWarmCycles);
  const last = samples.at(-1);
  for (const kind of ['rss', 'pss']) {
    const figures = [first, last].map((sample) => (skipped || !sample ? null : sample[kind]));
    rows.push(
      { measure: `Soak: summed ${kind.toUpperCase()} after ${config.soakWarmCycles} break cycles`, unit: 'MiB', digits: 0, app: figures[0], floor: null, floorDefaults: null },
      { measure: `Soak: summed ${kind.toUpperCase()} after ${last.cycles} break cycles`, unit: 'MiB', digits: 0, app: figures[1], floor: null, floorDefaults: null },
      {
        measure: `Soak: growth of summed ${kind.toUpperCase()} per 100 cycles after the first ${config.soakWarmCycles}`,
        unit: 'MiB',
        digits: 1,
        app: growth ? growth[kind] : null,
        floor: null,
        floorDefaults: null,
        target: { text: '≤ 10 MiB', met: (a) => a <= 10 },
        note: skipped ? `not measured: ${skipped}` : undefined,
      },
    );
  }
}
if (results.phases) {
  const phaseRows = (what, unit, digits, figures, target) =>
    PHASES.map((phase) => ({
      measure: `${what}, ${phase}, window visible; floor: text every 1 s`,
      unit,
      digits,
      app: figures[phase],
      floor: figures.tuned1s,
      floorDefaults: null,
      target,
    }));
  // Each wakeup of a thread costs the same whatever it then does; on a virtual machine, where
  // waking an idle processor is dear, the wakeups explain the CPU figures.
  rows.push(
    ...phaseRows('CPU', '% of a core', 2, results.phases, { text: '≤ 1.3 × floor', met: (a, f) => a <= 1.3 * f }),
    ...phaseRows('Wakeups', 'per second', 1, results.phaseWakeups),
  );
}
if (results.cpu) {
  const c = results.cpu;
  rows.push(
    {
      measure: 'CPU, work countdown, window visible; floor: text every 1 s',
      unit: '% of a core',
      digits: 2,
      app: c.app.visible,
      floor: c.tuned1s.visible,
      floorDefaults: c.defaults1s.visible,
      target: { text: '≤ 1.0 %', met: (a) => a <= 1.0 },
      note: countdownNote,
    },
    {
      measure: 'Wakeups, work countdown, window visible; floor: text every 1 s',
      unit: 'per second',
      digits: 1,
      app: c.app.visibleWakeups,
      floor: c.tuned1s.visibleWakeups,
      floorDefaults: c.defaults1s.visibleWakeups,
    },
    {
      measure: 'CPU, work countdown, window minimised; floor: text every 1 s',
      unit: '% of a core',
      digits: 2,
      app: c.app.minimised,
      floor: c.tuned1s.minimised,
      floorDefaults: c.defaults1s.minimised,
      target: { text: '≤ 0.3 %', met: (a) => a <= 0.3 },
      note: countdownNote,
    },
    { measure: 'CPU, floor text every 250 ms, visible', unit: '% of a core', digits: 2, app: null, floor: c.tuned250.visible, floorDefaults: null },
    { measure: 'CPU, floor text every 250 ms, minimised', unit: '% of a core', digits: 2, app: null, floor: c.tuned250.minimised, floorDefaults: null },
    { measure: 'CPU, floor with no timer, visible', unit: '% of a core', digits: 2, app: null, floor: c.tunedStill.visible, floorDefaults: null },
  );
}
if (results.size) {
  const s = results.size;
  rows.push(
    {
      measure: 'Size: executable, stripped, interface inside',
      unit: 'MiB',
      digits: 2,
      app: s.app,
      floor: s.floor,
      floorDefaults: null,
      target: { text: '≤ 3 MiB', met: (a) => a <= 3 },
    },
    { measure: 'Size: compressed interface in the executable', unit: 'MiB', digits: 2, app: s.interface, floor: null, floorDefaults: null },
    {
      measure: 'Size: Debian package',
      unit: 'MiB',
      digits: 2,
      app: s.deb,
      floor: null,
      floorDefaults: null,
      target: { text: '≤ 2 MiB', met: (a) => a <= 2 },
    },
  );
}

const table = markdownTable(rows);
const heading =
  `Measured ${startedAt.toISOString().slice(0, 16).replace('T', ' ')} UTC, sources ${results.sources}, on ${results.machine}. ` +
  `Medians with (min–max) of ${config.runs} runs (CPU: ${config.cpuRuns} runs of ${config.cpuSpanMs / 1000} s); ` +
  `load average ${results.load.before.toFixed(2)} before, ${results.load.after.toFixed(2)} after.`;
mkdirSync(out, { recursive: true });
writeFileSync(join(out, 'results-latest.json'), `${JSON.stringify(results, null, 2)}\n`);
writeFileSync(join(out, 'results-latest.md'), `${heading}\n\n${table}\n`);
console.log(`${heading}\n\n${table}`);
if (results.memory) {
  console.log(`\nProcesses summed: Zentrel ${results.memory.app.processes.join(', ')}; floor ${results.memory.floorTuned.processes.join(', ')}`);
}
if (results.cpu?.app.countdown === false) {
  console.log('\nNo work countdown ran in the application (this build has no break engine): its CPU figures are of the page at rest.');
}
console.log(`\nRaw figures: ${join(out, 'results-latest.json')}`);
