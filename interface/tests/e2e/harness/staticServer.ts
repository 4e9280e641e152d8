// A tiny static server for the built interface, as the host's document service
// answers: known paths with their content type, anything else with the entry document.
import { readFile } from 'node:fs/promises';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { extname, join, normalize } from 'node:path';

const CONTENT_TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
};

export interface StaticServer {
  url: string;
  close(): Promise<void>;
}

export async function serveDirectory(dir: string): Promise<StaticServer> {
  const server: Server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url ?? '/', 'http://localhost').pathname);
    // normalize() keeps the path inside dir: a leading "/" and no ".." can survive it.
    const relative = normalize(path).replace(/^(\.\.[/\\])+/, '');
    const file = relative === '/' ? '/index.html' : relative;
    readFile(join(dir, file))
      .then((body) => ({ body, type: CONTENT_TYPES[extname(file)] ?? 'application/octet-stream' }))
      .catch(() => readFile(join(dir, 'index.html')).then((body) => ({ body, type: CONTENT_TYPES['.html'] })))
      .then(
        ({ body, type }) => {
          response.writeHead(200, { 'content-type': type, 'cache-control': 'no-store' });
          response.end(body);
        },
        () => {
          response.writeHead(500);
          response.end();
        },
      );
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${port}`,
    close: () => new Promise((resolve) => server.close(() => resolve())),
  };
}
