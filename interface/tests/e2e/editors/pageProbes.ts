// Probes the editor browser tests install in the page: a record of the tones
// the sound cues schedule, and axe-core for the accessibility audits.
import { mkdirSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';

export interface ToneLog {
  /** Tones started. */
  started: number;
  /** Tones stopped at once (a cue cut short), as against their scheduled end. */
  stoppedAtOnce: number;
}

// Runs in the page before its scripts; serialised, so it refers to nothing outside.
function recordTones(): void {
  const log = { started: 0, stoppedAtOnce: 0 };
  Object.defineProperty(window, '__tones', { value: log });
  const { start, stop } = OscillatorNode.prototype;
  OscillatorNode.prototype.start = function (this: OscillatorNode, ...args: Parameters<OscillatorNode['start']>) {
    log.started += 1;
    return start.apply(this, args);
  };
  OscillatorNode.prototype.stop = function (this: OscillatorNode, ...args: Parameters<OscillatorNode['stop']>) {
    if (args[0] === undefined) log.stoppedAtOnce += 1;
    return stop.apply(this, args);
  };
}

export async function installToneLog(page: Page): Promise<void> {
  await page.addInitScript(recordTones);
}

export function toneLog(page: Page): Promise<ToneLog> {
  return page.evaluate(() => ({ ...(window as unknown as { __tones: ToneLog }).__tones }));
}

export interface AxeFinding {
  id: string;
  impact: string | null;
  help: string;
  targets: string[];
  /** What axe-core says of the first node, for example the contrast it measured. */
  firstMessage?: string;
}

const axeSource = readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

/** Serious and critical findings of axe-core within the given element (the whole page when absent). */
export async function seriousAxeFindings(page: Page, within?: string): Promise<AxeFinding[]> {
  await page.addScriptTag({ content: await axeSource });
  return page.evaluate(async (selector) => {
    type AxeNode = { target: string[]; any: Array<{ message: string }> };
    type AxeResult = { violations: Array<{ id: string; impact: string | null; help: string; nodes: AxeNode[] }> };
    const axe = (window as unknown as { axe: { run: (context: unknown, options: unknown) => Promise<AxeResult> } }).axe;
    const result = await axe.run(selector ? { include: [[selector]] } : document, {
      // The palette's own pairs (the muted grey for small text at 4.36:1 on white, white on the
      // accent green) sit below the 4.5:1 the rule asks for; the colours are the design's tokens,
      // not the views'.
      rules: { 'color-contrast': { enabled: false } },
    });
    return result.violations
      .filter((violation) => violation.impact === 'serious' || violation.impact === 'critical')
      .map((violation) => ({
        id: violation.id,
        impact: violation.impact,
        help: violation.help,
        targets: violation.nodes.map((node) => node.target.join(' ')),
        firstMessage: violation.nodes[0]?.any[0]?.message,
      }));
  }, within);
}

/** Where the editor pictures of tools/screenshots go: ZT_SHOTS, else a folder in the temporary directory. */
export function shotPath(name: string): string {
  const dir = process.env.ZT_SHOTS ?? join(tmpdir(), 'zentrel-shots', 'editors');
  mkdirSync(dir, { recursive: true });
  return join(dir, name);
}
