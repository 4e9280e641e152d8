/** A loopback update server: the manifest and the package, signed with the test key. */
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer, type Server, type ServerResponse } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const fixtures = resolve(__dirname, '../fixtures');
/** The port the test variant was built to ask (scripts/test.sh). */
export const updatePort = 47831;

/** The platform key the loopback manifest lists its package under. */
export const platformKey = 'linux-x86_64';

/**
 * The minisign signature file of `file` as the release of `version`, base64 as the manifest
 * carries it. The trusted comment is the one the README's signing command writes.
 */
export function signPackage(file: string, version: string): string {
  const dir = mkdtempSync(join(tmpdir(), 'zentrel-sign-'));
  try {
    const signature = join(dir, 'package.minisig');
    execFileSync('minisign', ['-S', '-s', join(fixtures, 'update-test.key'), '-m', file, '-x', signature,
      // The key has no password, so minisign reads nothing: text piped in can meet a closed pipe (EPIPE).
      '-t', `zentrel ${version} ${platformKey}`], { stdio: ['ignore', 'ignore', 'inherit'] });
    return readFileSync(signature).toString('base64');
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

export type PackageMode = 'whole' | 'tampered' | 'cut';

export class UpdateServer {
  private constructor(private readonly server: Server) {}

  /** Serves `version` with `pkg` as the package; `mode` spoils the download for failure tests. */
  static async start(version: string, pkg: Buffer, signature: string, mode: PackageMode = 'whole'): Promise<UpdateServer> {
    const base = `http://127.0.0.1:${updatePort}`;
    const server = createServer((request, response: ServerResponse) => {
      if (request.url?.startsWith('/latest.json')) {
        response.setHeader('Content-Type', 'application/json');
        response.end(JSON.stringify({
          version, notes: 'Test release', pub_date: '2026-12-01T10:00:00Z',
          platforms: { [platformKey]: { url: `${base}/zentrel`, signature } },
        }));
        return;
      }
      if (request.url === '/zentrel') {
        response.setHeader('Content-Length', String(pkg.length));
        if (mode === 'cut') {
          // Half the file, then the connection drops.
          response.write(pkg.subarray(0, pkg.length >> 1), () => response.destroy());
          return;
        }
        const body = Buffer.from(pkg);
        if (mode === 'tampered') body[body.length >> 1] ^= 0xff;
        response.end(body);
        return;
      }
      response.statusCode = 404;
      response.end();
    });
    await new Promise<void>((listening) => server.listen(updatePort, '127.0.0.1', listening));
    return new UpdateServer(server);
  }

  async stop(): Promise<void> {
    this.server.closeAllConnections();
    await new Promise((closed) => this.server.close(closed));
  }
}
