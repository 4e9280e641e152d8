// Sizes of what ships: the executable, the compressed interface inside it, the Debian package.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const MiB = 1024 * 1024;

export function fileMiB(path) {
  return statSync(path).size / MiB;
}

/** The size the executable has once stripped, as the package ships it. */
export function strippedMiB(path) {
  const dir = mkdtempSync(join(tmpdir(), 'zentrel-bench-strip-'));
  try {
    const copy = join(dir, 'stripped');
    execFileSync('strip', ['-o', copy, path]);
    return fileMiB(copy);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/**
 * Bytes of Brotli data in the generated document table: each document is one array of decimal
 * byte values, `kDataN[] = { ... };`.
 */
export function compressedInterfaceMiB(generatedSource) {
  const text = readFileSync(generatedSource, 'utf8');
  let bytes = 0;
  for (const match of text.matchAll(/kData\d+\[\] = \{([^}]*)\}/g)) {
    bytes += (match[1].match(/\d+/g) ?? []).length;
  }
  if (bytes === 0) throw new Error(`no document data found in ${generatedSource}`);
  return bytes / MiB;
}
