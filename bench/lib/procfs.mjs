// What /proc says about a process tree: its members, their memory, their CPU time, their threads'
// wakeups, and when a process was started.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';

/** Kernel clock ticks per second, the unit of the times in /proc/<pid>/stat. */
const TICKS_PER_SECOND = Number(execFileSync('getconf', ['CLK_TCK']).toString().trim());

/** The fields of /proc/<pid>/stat that the bench uses; null when the process is gone. */
function stat(pid) {
  let text;
  try {
    text = readFileSync(`/proc/${pid}/stat`, 'utf8');
  } catch {
    return null;
  }
  // The command name is in parentheses and may itself hold spaces or parentheses.
  const close = text.lastIndexOf(')');
  const name = text.slice(text.indexOf('(') + 1, close);
  const fields = text.slice(close + 2).split(' ');
  // fields[0] is field 3 of proc(5).
  return {
    name,
    ppid: Number(fields[1]),
    cpuTicks: Number(fields[11]) + Number(fields[12]) + Number(fields[13]) + Number(fields[14]),
    startTicks: Number(fields[19]),
  };
}

/** The process and all its descendants that are alive now. */
export function processTree(rootPid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const info = stat(entry);
    if (!info) continue;
    const list = children.get(info.ppid) ?? [];
    list.push(Number(entry));
    children.set(info.ppid, list);
  }
  const tree = [];
  const queue = [rootPid];
  while (queue.length > 0) {
    const pid = queue.shift();
    if (!stat(pid)) continue;
    tree.push(pid);
    queue.push(...(children.get(pid) ?? []));
  }
  return tree;
}

/** Names of the processes, for the record of what was summed. */
export function processNames(pids) {
  return pids.map((pid) => stat(pid)?.name ?? '?');
}

/** Summed resident and proportional set sizes in MiB. */
export function memoryOf(pids) {
  let rssKiB = 0;
  let pssKiB = 0;
  for (const pid of pids) {
    let text;
    try {
      text = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    } catch {
      continue; // ended meanwhile
    }
    rssKiB += Number(/^Rss:\s+(\d+) kB/m.exec(text)?.[1] ?? 0);
    pssKiB += Number(/^Pss:\s+(\d+) kB/m.exec(text)?.[1] ?? 0);
  }
  return { rss: rssKiB / 1024, pss: pssKiB / 1024, processes: pids.length };
}

/**
 * CPU seconds used so far by the processes, with those of their reaped children, so that a
 * helper that ends inside a measured span still counts.
 */
export function cpuSecondsOf(pids) {
  return pids.reduce((sum, pid) => sum + (stat(pid)?.cpuTicks ?? 0), 0) / TICKS_PER_SECOND;
}

/** Milliseconds since boot, as /proc counts them. */
function uptimeMs() {
  return Number(readFileSync('/proc/uptime', 'utf8').split(' ')[0]) * 1000;
}

/** The wall-clock instant (epoch ms) at which the process was created, to one clock tick. */
export function startedAtEpochMs(pid) {
  const info = stat(pid);
  if (!info) throw new Error(`process ${pid} is gone`);
  const bootEpochMs = Date.now() - uptimeMs();
  return bootEpochMs + (info.startTicks * 1000) / TICKS_PER_SECOND;
}

/**
 * Voluntary context switches so far of each thread of the process, by thread id: each is a sleep
 * ended by a wakeup. Forced switches are left out: on a loaded machine they count preemption.
 */
export function switchesOf(pid) {
  const counts = new Map();
  let tasks = [];
  try {
    tasks = readdirSync(`/proc/${pid}/task`);
  } catch {
    return counts;
  }
  for (const task of tasks) {
    try {
      const text = readFileSync(`/proc/${pid}/task/${task}/status`, 'utf8');
      counts.set(task, Number(/^voluntary_ctxt_switches:\s+(\d+)/m.exec(text)?.[1] ?? 0));
    } catch {
      // the thread ended meanwhile
    }
  }
  return counts;
}

/** Wakeups per second between two readings; a thread that ended meanwhile is not counted. */
export function wakeupRate(before, after, seconds) {
  let total = 0;
  for (const [task, count] of after) total += count - (before.get(task) ?? 0);
  return total / seconds;
}
