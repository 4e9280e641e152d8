// Zentrel in the background: the window hidden and a work countdown running, started as the
// start-at-login entry starts it (`--hidden`, a status icon host on the bus). Measures the CPU
// share of the whole process tree, the wakeups (voluntary context switches) of the host process and
// of the web process, and what the status icon costs in summed RSS.
//
// Binaries: BENCH_APP (the installed release, build-bench/app/stage/bin/zentrel), BENCH_AUTOMATION
// (the installed test variant, build-bench/automation/stage/bin/zentrel, used to seed the
// countdown), BENCH_STATUS_WATCHER (the test command's status icon host,
// build/host/tests/status_watcher). BENCH_CPU_RUNS (3) and BENCH_CPU_SECONDS (60) as in bench.mjs.
// Run under xvfb-run; bench/run.sh does.
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Home, minimise, sleep, startPlain, visibleWindows } from './lib/launch.mjs';
import { seedPhase } from './lib/measures.mjs';
import { cpuSecondsOf, memoryOf, processNames, processTree, switchesOf, wakeupRate } from './lib/procfs.mjs';
import { summary } from './lib/report.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const out = join(repo, 'build-bench');
const paths = {
  app: process.env.BENCH_APP ?? join(out, 'app/stage/bin/zentrel'),
  automation: process.env.BENCH_AUTOMATION ?? join(out, 'automation/stage/bin/zentrel'),
  watcher: process.env.BENCH_STATUS_WATCHER ?? join(repo, 'build/host/tests/status_watcher'),
};
for (const [name, path] of Object.entries(paths)) {
  if (!existsSync(path)) throw new Error(`${name} is missing (${path})`);
}
const runs = Number(process.env.BENCH_CPU_RUNS ?? 3);
const spanMs = Number(process.env.BENCH_CPU_SECONDS ?? 60) * 1000;
const settleMs = 10_000;
const subject = { app: true, driven: { binary: paths.automation, args: ['--automation'] } };
const log = (text) => process.stderr.write(`${new Date().toISOString().slice(11, 19)} ${text}\n`);

/** Resident MiB of the status icon's libraries in the host process (shared by every icon). */
function indicatorLibrariesMiB(pid) {
  const text = readFileSync(`/proc/${pid}/smaps`, 'utf8');
  let kib = 0;
  let counting = false;
  for (const line of text.split('\n')) {
    if (/^[0-9a-f]+-[0-9a-f]+ /.test(line)) counting = /lib(ayatana-|dbusmenu-)/.test(line);
    else if (counting && line.startsWith('Rss:')) kib += Number(/(\d+)/.exec(line)[1]);
  }
  return kib / 1024;
}

function startWatcher(home) {
  const child = spawn(paths.watcher, [], {
    stdio: ['pipe', 'pipe', 'ignore'],
    env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: home.busAddress },
  });
  const registered = new Promise((resolveItem, fail) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk.toString();
      if (text.includes('"registered"')) resolveItem();
    });
    child.once('exit', () => fail(new Error('the status watcher ended')));
  });
  registered.catch(() => {});
  return { child, registered };
}

/** The tree's CPU seconds so far, by process name. */
function cpuByName(tree) {
  const names = processNames(tree);
  const byName = {};
  tree.forEach((pid, i) => (byName[names[i]] = (byName[names[i]] ?? 0) + cpuSecondsOf([pid])));
  return byName;
}

/**
 * Started at login: `--hidden` with a status icon host on the bus, so no window is ever shown,
 * and a work countdown running. CPU of the whole tree and wakeups of the host and web processes.
 */
async function hiddenRun() {
  const home = await Home.create();
  const watcher = startWatcher(home);
  try {
    if (!(await seedPhase(home, subject, 'working'))) throw new Error('no work countdown ran');
    const run = startPlain(home, paths.app, ['--hidden']);
    try {
      await Promise.race([watcher.registered, sleep(2 * settleMs).then(() => Promise.reject(new Error('no status icon registered')))]);
      await sleep(settleMs);
      if (visibleWindows(run.pid).length > 0) throw new Error('the window is shown');
      const tree = processTree(run.pid);
      const web = tree[processNames(tree).indexOf('WebKitWebProces')];
      const before = { cpu: cpuByName(tree), host: switchesOf(run.pid), web: switchesOf(web) };
      const startedAt = performance.now();
      await sleep(spanMs);
      const seconds = (performance.now() - startedAt) / 1000;
      const after = cpuByName(processTree(run.pid));
      const share = Object.fromEntries(Object.entries(after).map(([name, used]) => [name, (100 * (used - (before.cpu[name] ?? 0))) / seconds]));
      return {
        cpu: Object.values(share).reduce((a, b) => a + b, 0),
        cpuByProcess: share,
        hostWakeups: wakeupRate(before.host, switchesOf(run.pid), seconds),
        webWakeups: wakeupRate(before.web, switchesOf(web), seconds),
      };
    } finally {
      await run.stop();
    }
  } finally {
    watcher.child.kill();
    home.dispose();
  }
}

/**
 * Summed RSS of the same history with and without a status icon host: the window shown at start,
 * then hidden as closing it hides it, a work countdown running. Without a host the icon is never
 * registered nor its menu exported; the libraries are loaded either way, so their resident pages
 * in the host are read as well.
 */
async function memoryRun(icon) {
  const home = await Home.create();
  const watcher = icon ? startWatcher(home) : null;
  try {
    if (!(await seedPhase(home, subject, 'working'))) throw new Error('no work countdown ran');
    const run = startPlain(home, paths.app, []);
    try {
      if (watcher) await Promise.race([watcher.registered, sleep(2 * settleMs).then(() => Promise.reject(new Error('no status icon registered')))]);
      await sleep(settleMs);
      minimise(run.pid);
      await sleep(settleMs);
      return { rss: memoryOf(processTree(run.pid)).rss, libraries: indicatorLibrariesMiB(run.pid) };
    } finally {
      await run.stop();
    }
  } finally {
    watcher?.child.kill();
    home.dispose();
  }
}

const results = { date: new Date().toISOString(), runs, spanSeconds: spanMs / 1000, load: { before: loadavg()[0] }, hidden: [], icon: [], noIcon: [] };
for (let i = 0; i < runs; i += 1) {
  const hidden = await hiddenRun();
  log(`hidden with a countdown, run ${i + 1}: ${JSON.stringify(hidden)}`);
  results.hidden.push(hidden);
  for (const icon of [true, false]) {
    const memory = await memoryRun(icon);
    log(`memory ${icon ? 'with' : 'without'} a status icon host, run ${i + 1}: ${JSON.stringify(memory)}`);
    results[icon ? 'icon' : 'noIcon'].push(memory);
  }
}
results.load.after = loadavg()[0];
const of = (list, key) => summary(list.map((figures) => figures[key]));
const fmt = ({ median, min, max }, digits) => `${median.toFixed(digits)} (${min.toFixed(digits)}–${max.toFixed(digits)})`;
const cpu = of(results.hidden, 'cpu');
const host = of(results.hidden, 'hostWakeups');
const web = of(results.hidden, 'webWakeups');
const rssIcon = of(results.icon, 'rss');
const rssNoIcon = of(results.noIcon, 'rss');
const libraries = of(results.icon, 'libraries');
const iconCost = rssIcon.median - rssNoIcon.median + libraries.median;
const table = [
  '| Measure | Figure | Target | Result |',
  '|---|---|---|---|',
  `| CPU, window hidden, work countdown, whole process tree (% of a core) | ${fmt(cpu, 2)} | ≤ 0.3 % | ${cpu.median <= 0.3 ? 'met' : 'missed'} |`,
  `| Wakeups of the host process, all threads (per s) | ${fmt(host, 2)} | ≤ 1 per s | ${host.median <= 1 ? 'met' : 'missed'} |`,
  `| Wakeups of the web process, all threads (per s) | ${fmt(web, 2)} | | |`,
  `| Summed RSS, closed window, with a status icon host (MiB) | ${fmt(rssIcon, 1)} | | |`,
  `| Summed RSS, closed window, no status icon host (MiB) | ${fmt(rssNoIcon, 1)} | | |`,
  `| Status icon libraries resident in the host (MiB) | ${fmt(libraries, 1)} | | |`,
  `| Status icon's cost: RSS difference plus its libraries (MiB) | ${iconCost.toFixed(1)} | ≤ 5 MiB | ${iconCost <= 5 ? 'met' : 'missed'} |`,
].join('\n');
mkdirSync(out, { recursive: true });
writeFileSync(join(out, 'background-latest.json'), `${JSON.stringify(results, null, 2)}\n`);
console.log(
  `Background, measured ${results.date.slice(0, 16).replace('T', ' ')} UTC: medians with (min–max) of ${runs} runs ` +
    `(CPU and wakeups over ${spanMs / 1000} s); load average ${results.load.before.toFixed(2)} before, ` +
    `${results.load.after.toFixed(2)} after.\n\n${table}`,
);
