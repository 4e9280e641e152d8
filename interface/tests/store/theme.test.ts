import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { SET_COLORS, type ExerciseSet, type SetColor } from '../../store/records';
import { applyTheme, setColorClass, setColorOf } from '../../store/theme';

const LIGHT: Record<string, string> = {
  'color-scheme': 'light',
  '--bg': '#f3f6f1',
  '--bg-glow-a': '#dff3e6',
  '--bg-glow-b': '#fdeedd',
  '--card': '#fff',
  '--text': '#1f2a24',
  '--muted': '#6f7c74',
  '--line': '#e6ebe5',
  '--soft': '#f1f5f0',
  '--green': '#3bb27b',
  '--green-dark': '#2a9464',
  '--green-soft': '#e3f5ec',
  '--orange': '#ff8a3d',
  '--coral': '#ff6b6b',
  '--violet': '#8b7cf6',
  '--muscle': '#ff6b4a',
  '--stretch': '#8b7cf6',
  '--joint': '#1fae9a',
  '--shadow': '0 10px 30px #1f2a2412, 0 2px 6px #1f2a240a',
  '--radius': '24px',
  '--tooltip-bg': '#ffffffb8',
  '--tooltip-border': '#ffffffb3',
  '--tooltip-shadow': '0 6px 18px #1f2a2424',
  '--tooltip-text': '#2a3a31',
};

const DARK: Record<string, string> = {
  ...LIGHT,
  'color-scheme': 'dark',
  '--bg': '#121714',
  '--bg-glow-a': '#173025',
  '--bg-glow-b': '#2a2118',
  '--card': '#1b221e',
  '--text': '#e9efeb',
  '--muted': '#93a199',
  '--line': '#29322d',
  '--soft': '#222b26',
  '--green-soft': '#1d3a2c',
  '--muscle': '#ff7a5c',
  '--stretch': '#a193ff',
  '--joint': '#3cc9b4',
  '--shadow': '0 10px 30px #00000059',
  '--tooltip-bg': '#f0f6f2d1',
  '--tooltip-border': '#ffffff59',
  '--tooltip-shadow': '0 6px 18px #0006',
};

const SET_COLOR_VALUES: Record<SetColor, string> = {
  red: '#d93f4a',
  coral: '#f0605d',
  orange: '#f5862f',
  yellow: '#e9b52a',
  lime: '#8cc63f',
  green: '#3bb27b',
  teal: '#1f9e8c',
  sky: '#3fb3e6',
  blue: '#4a86e0',
  violet: '#8b7cf6',
  pink: '#e2669f',
  graphite: '#5b6670',
};

const css = readFileSync(join(import.meta.dirname, '../../store/theme.css'), 'utf8');

type Scheme = 'light' | 'dark';
const device = (window as unknown as { happyDOM: { settings: { device: { prefersColorScheme: Scheme } } } }).happyDOM
  .settings.device;
const root = document.documentElement;

function tokens(element: Element = root): Record<string, string> {
  const style = getComputedStyle(element);
  return Object.fromEntries(Object.keys(LIGHT).map((name) => [name, style.getPropertyValue(name).trim()]));
}

describe('theme tokens', () => {
  const sheet = document.createElement('style');
  // happy-dom recomputes styles only after a DOM change, so the sheet is touched after the system switches.
  const setSystem = (scheme: Scheme) => {
    device.prefersColorScheme = scheme;
    sheet.textContent = css;
  };
  beforeAll(() => {
    sheet.textContent = css;
    document.head.append(sheet);
  });
  afterAll(() => sheet.remove());
  afterEach(() => {
    setSystem('light');
    root.removeAttribute('data-theme');
  });

  it.each([
    ['light', 'auto', LIGHT],
    ['dark', 'auto', DARK],
    ['light', 'light', LIGHT],
    ['dark', 'light', LIGHT],
    ['light', 'dark', DARK],
    ['dark', 'dark', DARK],
    // A stored value that is no theme choice follows the system like "auto".
    ['light', 'purple', LIGHT],
    ['dark', 'purple', DARK],
  ] as const)('with the system %s and the choice %s', (system, choice, expected) => {
    setSystem(system);
    applyTheme(choice);
    expect(tokens()).toEqual(expected);
  });

  it('follows a change of the system at once under "auto"', () => {
    applyTheme('auto');
    expect(tokens()['--bg']).toBe(LIGHT['--bg']);
    setSystem('dark');
    expect(tokens()['--bg']).toBe(DARK['--bg']);
  });

  it('gives each set colour class its value', () => {
    for (const color of SET_COLORS) {
      const swatch = document.createElement('span');
      swatch.className = setColorClass(color);
      document.body.append(swatch);
      expect(getComputedStyle(swatch).getPropertyValue('--set-color').trim(), color).toBe(SET_COLOR_VALUES[color]);
      swatch.remove();
    }
  });

  it('defines a class for exactly the twelve set colours, in swatch order', () => {
    expect([...css.matchAll(/\.set-([a-z]+)\s*\{/g)].map((m) => m[1])).toEqual([...SET_COLORS]);
  });
});

describe('applyTheme', () => {
  afterEach(() => root.removeAttribute('data-theme'));

  it.each([
    ['auto', null],
    ['light', 'light'],
    ['dark', 'dark'],
    ['purple', 'purple'],
  ])('%s leaves data-theme %s', (choice, attribute) => {
    root.setAttribute('data-theme', 'dark');
    applyTheme(choice);
    expect(root.getAttribute('data-theme')).toBe(attribute);
  });

  it('touches nothing but the attribute', () => {
    const element = document.createElement('html');
    element.setAttribute('lang', 'ru');
    applyTheme('dark', element);
    expect(element.getAttributeNames().sort()).toEqual(['data-theme', 'lang']);
    expect(() => applyTheme('dark', null)).not.toThrow();
  });
});

describe('setColorOf', () => {
  it.each([
    [{}, 'orange'],
    [{ color: 'teal' }, 'teal'],
    [{ badge: { color: 'teal' } }, 'teal'],
    [{ color: 'red', badge: { color: 'teal' } }, 'red'],
    [{ color: 'magenta', badge: { color: 'teal' } }, 'teal'],
    [{ color: 'magenta' }, 'orange'],
    [{ badge: { color: 'magenta' } }, 'orange'],
    [{ badge: { color: 7 } }, 'orange'],
    [{ badge: 'teal' }, 'orange'],
    [{ badge: null }, 'orange'],
    [{ color: 'Teal' }, 'orange'],
  ])('%j shows %s', (set, color) => {
    expect(setColorOf(set as Partial<ExerciseSet>)).toBe(color);
  });
});
