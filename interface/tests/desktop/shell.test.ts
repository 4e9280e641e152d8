import { afterEach, describe, expect, it } from 'vitest';
import { bareBinary, DesktopApp, sleep } from './harness/desktopApp';

let app: DesktopApp | undefined;
afterEach(async () => {
  await app?.stop();
  app = undefined;
});

describe('window', () => {
  it('opens "Zentrel" at 1200 x 800 and refuses to shrink below 420 x 560', async () => {
    app = await DesktopApp.start();
    expect(await app.session.title()).toBe('Zentrel');
    const rect = await app.session.windowRect();
    expect([rect.width, rect.height]).toEqual([1200, 800]);

    const shrunk = await app.session.setWindowRect({ width: 300, height: 300 });
    expect(shrunk.width).toBeGreaterThanOrEqual(420);
    expect(shrunk.height).toBeGreaterThanOrEqual(560);
    const grown = await app.session.setWindowRect({ width: 900, height: 700 });
    expect([grown.width, grown.height]).toEqual([900, 700]);
  });

  it('starts as a bare build-tree executable too', async () => {
    app = await DesktopApp.start({ binary: bareBinary });
    expect(await app.session.title()).toBe('Zentrel');
  });
});

describe('documents', () => {
  it('draws the brand in Nunito from the compiled-in table without any network request', async () => {
    app = await DesktopApp.start();
    const page = await app.session.executeAsync<{ name: string; tagline: string; fonts: boolean; family: string; origins: string[] }>(`
      const done = arguments[arguments.length - 1];
      const weights = ['400', '600', '700', '800'];
      // Both subsets of every weight must come from the table: load them by sample text.
      Promise.all(weights.flatMap((w) => [document.fonts.load(w + ' 16px Nunito', 'Zentrel'),
                                           document.fonts.load(w + ' 16px Nunito', 'Дом')]))
      .then((faces) => {
        const name = document.querySelector('.brand-name');
        done({
          name: name.textContent,
          tagline: document.querySelector('.brand-tagline').textContent,
          family: getComputedStyle(name).fontFamily,
          fonts: faces.length === 8 && faces.every((f) => f.length === 1 && f[0].status === 'loaded'),
          origins: [location.href, ...performance.getEntriesByType('resource').map((e) => e.name)]
            .map((u) => new URL(u).origin),
        });
      });`);
    expect(page.name).toBe('Zentrel');
    expect(page.tagline).toBe('Get up, move, get back to work.');
    expect(page.family).toMatch(/^Nunito, system-ui, sans-serif$/);
    expect(page.fonts).toBe(true);
    expect(new Set(page.origins)).toEqual(new Set(['app://localhost']));
  });

  it('answers a wrong name under /assets/ with the entry document, and serves the version record', async () => {
    app = await DesktopApp.start();
    const answers = await app.session.executeAsync<{ wrong: string; version: { version: string; build: string } }>(`
      const done = arguments[arguments.length - 1];
      Promise.all([
        fetch('/assets/index-NOPE1234.js').then((r) => r.text()),
        fetch('/version.json').then((r) => r.json()),
      ]).then(([wrong, version]) => done({ wrong, version }));`);
    expect(answers.wrong).toContain('<div id="root"></div>');
    expect(answers.version.version).toBe('0.1.4');
    expect(answers.version.build).toMatch(/^([0-9a-f]{7}|unknown)$/);
  });
});

describe('web storage', () => {
  it.each([
    ['closing the window', (a: DesktopApp) => a.quit()],
    ['Ctrl+Q', (a: DesktopApp) => a.pressQuitKeys()],
    ['SIGTERM', (a: DesktopApp) => a.signal('SIGTERM')],
  ])('keeps a value written a second before %s', async (_how, end) => {
    const first = await DesktopApp.start();
    const home = first.home;
    await first.session.execute(`localStorage.setItem('zt.e2e', 'kept ' + 42)`);
    await sleep(1000);
    await end(first);
    await first.stop({ keepHome: true });

    app = await DesktopApp.start({ home });
    expect(await app.session.execute(`return localStorage.getItem('zt.e2e')`)).toBe('kept 42');
  });
});
