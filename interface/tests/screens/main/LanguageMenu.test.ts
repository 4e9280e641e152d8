import { h } from 'preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { LanguageMenu, shortCode } from '../../../screens/main/LanguageMenu';
import type { LanguageCode } from '../../../store/languages';
import { click, find, key, mount, unmountAll } from '../editorHarness';

afterEach(unmountAll);

function open(language: LanguageCode = 'en') {
  const onLanguage = vi.fn();
  const root = mount(h(LanguageMenu, { language, onLanguage }));
  const toggle = find<HTMLButtonElement>(root, '.lang-menu-button');
  const items = () => [...root.querySelectorAll<HTMLButtonElement>('[role="menuitemradio"]')];
  return { root, toggle, items, onLanguage };
}

describe('the language menu', () => {
  it('shows the current code and opens a menu of the languages, each in its own name and language', () => {
    const { toggle, items } = open('de');
    expect(toggle.textContent).toBe('DE');
    expect(toggle.getAttribute('aria-label')).toBe('Language: Deutsch, DE');
    expect(toggle.getAttribute('aria-haspopup')).toBe('menu');
    expect(toggle.getAttribute('aria-expanded')).toBe('false');
    expect(items()).toEqual([]);

    click(toggle);
    expect(toggle.getAttribute('aria-expanded')).toBe('true');
    expect(document.getElementById(toggle.getAttribute('aria-controls')!)?.getAttribute('role')).toBe('menu');
    expect(items().map((item) => [item.textContent, item.lang, item.getAttribute('aria-checked')])).toEqual([
      ['English', 'en', 'false'],
      ['Русский', 'ru', 'false'],
      ['Deutsch', 'de', 'true'],
      ['Español', 'es', 'false'],
      ['Français', 'fr', 'false'],
      ['Português (Brasil)', 'pt-BR', 'false'],
    ]);
    expect(document.activeElement).toBe(items()[2]);
  });

  it('works by keyboard: arrows open and move, Enter chooses and gives the focus back', () => {
    const { toggle, items, onLanguage } = open('en');
    toggle.focus();
    expect(key(toggle, 'ArrowDown').defaultPrevented).toBe(true);
    expect(document.activeElement).toBe(items()[0]);
    key(items()[0], 'ArrowDown');
    key(items()[1], 'ArrowDown');
    key(items()[2], 'End');
    expect(document.activeElement).toBe(items()[5]);
    key(items()[5], 'ArrowUp');
    expect(document.activeElement).toBe(items()[4]);
    key(items()[4], 'Enter');
    expect(onLanguage).toHaveBeenCalledWith('fr');
    expect(items()).toEqual([]);
    expect(document.activeElement).toBe(toggle);
  });

  it('closes on Escape with the focus back on the button, and on Tab without choosing', () => {
    const { toggle, items, onLanguage } = open('ru');
    click(toggle);
    key(items()[1], 'Home');
    key(items()[0], 'Escape');
    expect(items()).toEqual([]);
    expect(toggle.getAttribute('aria-expanded')).toBe('false');
    expect(document.activeElement).toBe(toggle);

    key(toggle, 'ArrowUp');
    key(items()[1], 'Tab');
    expect(items()).toEqual([]);
    expect(onLanguage).not.toHaveBeenCalled();
  });

  it('does not choose the language already shown', () => {
    const { toggle, items, onLanguage } = open('ru');
    click(toggle);
    click(items()[1]);
    expect(onLanguage).not.toHaveBeenCalled();
    expect(items()).toEqual([]);
  });

  it.each([
    ['en', 'EN'],
    ['pt-BR', 'PT'],
    ['de-AT', 'DE'],
  ])('shows %s as %s', (code, shown) => {
    expect(shortCode(code)).toBe(shown);
  });
});
