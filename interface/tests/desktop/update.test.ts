import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readlinkSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import en from '../../store/locales/en.json';
import { invoke } from './harness/bridge';
import { DesktopApp, installedBinary, isRunning, sleep } from './harness/desktopApp';
import { button, clickOn, SCREEN_TIMEOUT_MS, storedRecords } from './harness/screen';
import { signPackage, UpdateServer, type PackageMode } from './harness/updateServer';

const repo = resolve(__dirname, '../../..');
const newerBinary = process.env.ZENTREL_NEWER_BINARY ?? join(repo, 'build-automation-next/host/zentrel');

let app: DesktopApp | undefined;
let server: UpdateServer | undefined;
let prefix: string | undefined;

afterEach(async () => {
  await app?.stop();
  await server?.stop();
  if (prefix) rmSync(prefix, { recursive: true, force: true });
  app = server = prefix = undefined;
});

/** A private copy of the installed tree, so an update replaces only this test's executable. */
function installedCopy(): string {
  prefix = mkdtempSync(join(tmpdir(), 'zentrel-prefix-'));
  cpSync(resolve(installedBinary, '../..'), prefix, { recursive: true });
  return join(prefix, 'bin/zentrel');
}

/** Whether `pid` now runs the file at `executable`, which holds `pkg`, and shows its window. */
function relaunchedInto(pid: number, executable: string, pkg: Buffer): boolean {
  try {
    return readFileSync(executable).equals(pkg) && statSync(`/proc/${pid}/exe`).ino === statSync(executable).ino &&
      readlinkSync(`/proc/${pid}/exe`) === executable &&
      execFileSync('xdotool', ['search', '--onlyvisible', '--pid', String(pid), '--name', '^Zentrel$']).toString().trim() !== '';
  } catch {
    return false; // not installed, not replaced or not drawn yet
  }
}

/**
 * Waits for the running application to relaunch into the installed update, ends that run and
 * starts the executable again under WebDriver on the same data.
 */
async function reopenAfterRelaunch(executable: string, pkg: Buffer): Promise<DesktopApp> {
  const { pid, home } = app!;
  // The process is replaced in place: same pid, now running the installed new executable.
  const until = Date.now() + SCREEN_TIMEOUT_MS;
  while (!relaunchedInto(pid, executable, pkg)) {
    if (Date.now() > until) throw new Error(`process ${pid} did not relaunch into ${executable}`);
    await sleep(200);
  }
  process.kill(pid, 'SIGTERM');
  while (isRunning(pid)) await sleep(50);
  await app!.stop({ keepHome: true });
  app = await DesktopApp.start({ binary: executable, home });
  return app;
}

async function versionOf(session: DesktopApp['session']): Promise<string> {
  const record = await session.executeAsync<{ version: string }>(
    `const done = arguments[arguments.length - 1]; fetch('/version.json').then((r) => r.json()).then(done);`);
  return record.version;
}

async function checkAndInstall(mode: PackageMode) {
  const executable = installedCopy();
  const before = readFileSync(executable);
  const pkg = readFileSync(newerBinary);
  server = await UpdateServer.start('0.1.5', pkg, signPackage(newerBinary, '0.1.5'), mode);
  app = await DesktopApp.start({ binary: executable });
  const found = await invoke(app.session, 'plugin:updater|check');
  expect(found).toMatchObject({ ok: { currentVersion: '0.1.4', version: '0.1.5', body: 'Test release' } });
  const rid = (found as { ok: { rid: number } }).ok.rid;
  const result = await app.session.executeAsync<{ answer: unknown; events: string[] }>(`
    const [rid, done] = [arguments[0], arguments[arguments.length - 1]];
    const events = [];
    window.__ZENTREL__.listen('e2e-progress', (message) => events.push(message.event));
    window.__ZENTREL__.invoke('plugin:updater|download_and_install', { onEvent: '__CHANNEL__:e2e-progress', rid })
      .then((ok) => done({ answer: { ok: ok ?? null }, events }), (e) => done({ answer: { error: String(e.message ?? e) }, events }));`,
    rid);
  return { executable, before, pkg, result };
}

describe('self-update from a loopback server', () => {
  it('installs a signed newer version and relaunches into it with the data intact', async () => {
    const { executable, pkg, result } = await checkAndInstall('whole');
    expect(result.answer).toEqual({ ok: null });
    expect(result.events[0]).toBe('Started');
    expect(result.events).toContain('Progress');
    expect(result.events.at(-1)).toBe('Finished');
    expect(readFileSync(executable).equals(pkg)).toBe(true);

    await app!.session.execute(`localStorage.setItem('zt.e2e', 'before the update')`);
    await sleep(1000);
    await app!.session.execute(`window.__ZENTREL__.invoke('plugin:process|restart'); return true;`).catch(() => {});
    app = await reopenAfterRelaunch(executable, pkg);
    expect(await versionOf(app.session)).toBe('0.1.5');
    expect(await app.session.execute(`return localStorage.getItem('zt.e2e')`)).toBe('before the update');
  });

  it.each<[PackageMode, string]>([
    ['tampered', 'a package that does not match its signature'],
    ['cut', 'a server that stops mid-download'],
  ])('leaves the installed executable byte for byte unchanged after %s (%s)', async (mode) => {
    const { executable, before, result } = await checkAndInstall(mode);
    expect(result.answer).toHaveProperty('error');
    expect(readFileSync(executable).equals(before)).toBe(true);
    expect(execFileSync('ls', ['-A', join(executable, '..')]).toString().trim()).toBe('zentrel');
  });

  it("updates from the banner's button in the window and comes back as the new version with every record", async () => {
    const executable = installedCopy();
    const pkg = readFileSync(newerBinary);
    server = await UpdateServer.start('0.1.5', pkg, signPackage(newerBinary, '0.1.5'));
    app = await DesktopApp.start({ binary: executable });
    await app.session.waitFor(`return localStorage.getItem('zt.timer') !== null`, SCREEN_TIMEOUT_MS);
    await app.session.execute(`localStorage.setItem('zt.e2e', 'before the update')`);
    const before = await storedRecords(app.session);
    await sleep(1000);

    await clickOn(app.session, button(en.update.install, '//div[contains(@class, "update-banner")]'));
    app = await reopenAfterRelaunch(executable, pkg);
    expect(await versionOf(app.session)).toBe('0.1.5');
    expect(await storedRecords(app.session)).toEqual(before);
  });

  it('shows the failure in the update banner when the download cannot be verified', async () => {
    const executable = installedCopy();
    const before = readFileSync(executable);
    server = await UpdateServer.start('0.1.5', readFileSync(newerBinary), signPackage(newerBinary, '0.1.5'), 'tampered');
    app = await DesktopApp.start({ binary: executable });
    const offer = await app.session.waitFor<string>(
      `const banner = document.querySelector('.update-banner'); return banner && banner.textContent;`, 15_000);
    expect(offer).toContain('A new version of Zentrel is out.');
    await app.session.execute(`document.querySelector('.update-banner .btn').click(); return true;`);
    const failed = await app.session.waitFor<string>(
      `const t = document.querySelector('.update-banner')?.textContent ?? ''; return t.includes("Couldn't update") && t;`, 15_000);
    expect(failed).toContain("Couldn't update. Please try again later.");
    expect(readFileSync(executable).equals(before)).toBe(true);
  });
});
