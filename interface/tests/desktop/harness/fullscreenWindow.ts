/** Another program's window on the test display, which the test puts into full screen and out of it. */
import { type ChildProcess, spawn } from 'node:child_process';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';

const repo = resolve(__dirname, '../../../..');
const windowBinary = process.env.ZENTREL_FULLSCREEN_WINDOW ?? join(repo, 'build/host/tests/fullscreen_window');

export class FullscreenWindow {
  private readonly answers: string[] = [];

  private constructor(private readonly process: ChildProcess) {}

  /** Maps the window; it is neither active nor full screen yet. */
  static async open(): Promise<FullscreenWindow> {
    const child = spawn(windowBinary, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    const window = new FullscreenWindow(child);
    await new Promise<void>((ready, fail) => {
      createInterface({ input: child.stdout! }).on('line', (line) => {
        if ((JSON.parse(line) as { ready?: boolean }).ready) ready();
        else window.answers.push(line);
      });
      child.once('error', fail);
      child.once('exit', (code) => fail(new Error(`fullscreen window exited with ${code}`)));
    });
    return window;
  }

  /** Full screen and the active window (true), or out of full screen (false); resolves once the X server has it. */
  async fullscreen(on: boolean): Promise<void> {
    const seen = this.answers.length;
    this.process.stdin!.write(`full ${on ? 1 : 0}\n`);
    const until = Date.now() + 5000;
    while (this.answers.length === seen) {
      if (Date.now() > until) throw new Error('the fullscreen window did not answer');
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  close(): void {
    this.process.kill();
  }
}
