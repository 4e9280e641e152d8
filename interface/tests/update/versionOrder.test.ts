import { describe, expect, it } from 'vitest';
import { isNewerVersion } from '../../update/versionOrder';

describe('isNewerVersion', () => {
  it.each([
    ['0.1.10', '0.1.4', true],
    ['0.1.4', '0.1.10', false],
    ['0.1.4', '0.1.4', false],
    ['0.2', '0.1.9', true],
    ['1.10', '1.9', true],
    ['1.2', '1.2.0', false],
    ['1.2.0', '1.2', false],
    ['1.2.0.1', '1.2', true],
    ['2', '1.99.99', true],
    // Pieces are read like leading integers; what follows the digits is ignored.
    ['1.2.3-beta', '1.2.3', false],
    ['1.2.4-beta', '1.2.3', true],
    [' 1.2', '1.1', true],
    ['+1.2', '1.1', true],
    // A piece with no number counts as 0.
    ['1.x', '1.0', false],
    ['1.0', '1.x', false],
    ['1.1', '1.x', true],
    ['', '0', false],
    ['0.0.1', '', true],
    ['-1', '0', false],
  ])('%j against %j is %s', (a, b, expected) => {
    expect(isNewerVersion(a, b)).toBe(expected);
  });
});
