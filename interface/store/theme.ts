// The theme is an attribute on the document root; the tokens in theme.css do
// the rest, so "auto" follows the system with no work here.
import type { ThemeChoice } from './records';

export { DEFAULT_SET_COLOR, setColorClass, setColorOf } from './setColors';

/**
 * "auto" removes `data-theme`; any other value is written as it is. A stored
 * value that is not a theme choice therefore behaves like "auto".
 */
export function applyTheme(
  theme: ThemeChoice | (string & {}),
  root: HTMLElement | null = typeof document === 'undefined' ? null : document.documentElement,
): void {
  if (!root) return;
  if (theme === 'auto') root.removeAttribute('data-theme');
  else root.setAttribute('data-theme', theme);
}
