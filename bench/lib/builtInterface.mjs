// The built interface in Chromium for the bench's page-level tools: a Vite build into a temporary
// directory, a small static server for it, and a stand-in for the host that grants everything.
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const interfaceDir = join(repo, 'interface');
const fromInterface = createRequire(join(interfaceDir, 'package.json'));

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json', '.png': 'image/png', '.woff2': 'font/woff2' };

function serve(dir) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = path === '/' ? '/index.html' : path;
    readFile(join(dir, file))
      .then((body) => ({ body, type: TYPES[extname(file)] ?? 'application/octet-stream' }))
      .catch(() => readFile(join(dir, 'index.html')).then((body) => ({ body, type: TYPES['.html'] })))
      .then(({ body, type }) => {
        response.writeHead(200, { 'content-type': type });
        response.end(body);
      });
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

/**
 * Init script for a page: the host grants permission and answers every other command with null;
 * `store` seeds local storage once per tab. `window.__setHidden(bool)` hides the document, since a
 * headless page stays visible.
 */
export function fakeHost(store) {
  if (!sessionStorage.getItem('seeded')) {
    sessionStorage.setItem('seeded', '1');
    for (const [key, text] of Object.entries(store)) localStorage.setItem(key, text);
  }
  const host = {
    invoke: (cmd) => Promise.resolve(cmd.endsWith('notification_permission') ? 'granted' : cmd === 'show_notification' ? true : null),
    listen() {},
    unlisten() {},
  };
  Object.defineProperty(window, '__ZENTREL__', { value: Object.freeze(host) });
  let hidden = false;
  Object.defineProperty(Document.prototype, 'hidden', { configurable: true, get: () => hidden });
  Object.defineProperty(Document.prototype, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
  window.__setHidden = (value) => {
    hidden = value;
    document.dispatchEvent(new Event('visibilitychange'));
  };
}

/**
 * Builds the interface (with extra Vite `plugins`, unminified), serves it and starts Chromium;
 * `use({ url, browser })` runs with them, and everything is taken down after it.
 */
export async function withBuiltInterface({ plugins = [] }, use) {
  const { build } = await import(pathToFileURL(fromInterface.resolve('vite')).href);
  const { chromium } = fromInterface('playwright-core');
  const outDir = await mkdtemp(join(tmpdir(), 'zentrel-bench-page-'));
  let browser;
  let server;
  try {
    await build({
      root: interfaceDir,
      configFile: join(interfaceDir, 'vite.config.ts'),
      logLevel: 'warn',
      plugins,
      build: { outDir, emptyOutDir: true, minify: false },
    });
    server = await serve(outDir);
    browser = await chromium.launch({
      executablePath: '/usr/bin/chromium',
      headless: true,
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    return await use({ url: `http://127.0.0.1:${server.address().port}/`, browser });
  } finally {
    await browser?.close();
    server?.close();
    await rm(outDir, { recursive: true, force: true });
  }
}
