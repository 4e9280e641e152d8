// Shared set-up of the view tests: the English tables with the catalog's
// names, a fresh mount point per test, and small event helpers.
import { render, type ComponentChild } from 'preact';
import { act } from 'preact/test-utils';
import { catalogTranslations } from '../../catalog';
import { initI18n } from '../../store/i18n';
import { LocalStore } from '../../store/localStore';
import { MemoryStorage } from '../store/fakeStorage';

export function startEnglish(language = 'en'): void {
  initI18n({
    exercises: catalogTranslations(),
    store: new LocalStore(new MemoryStorage()),
    preferredLanguages: [language],
    root: null,
  });
}

let mounted: HTMLElement[] = [];

export function mount(view: ComponentChild): HTMLElement {
  const root = document.createElement('div');
  document.body.append(root);
  mounted.push(root);
  act(() => {
    render(view, root);
  });
  return root;
}

export function rerender(root: HTMLElement, view: ComponentChild): void {
  act(() => {
    render(view, root);
  });
}

export function unmountAll(): void {
  for (const root of mounted) {
    act(() => {
      render(null, root);
    });
    root.remove();
  }
  mounted = [];
}

export function find<E extends Element = HTMLElement>(root: ParentNode, selector: string): E {
  const element = root.querySelector<E>(selector);
  if (!element) throw new Error(`nothing matches ${selector}`);
  return element;
}

/** The button whose text or accessible name is exactly `name`. */
export function button(root: ParentNode, name: string): HTMLButtonElement {
  const found = [...root.querySelectorAll('button')].find(
    (candidate) => candidate.getAttribute('aria-label') === name || candidate.textContent?.trim() === name,
  );
  if (!found) throw new Error(`no button named ${name}`);
  return found;
}

export function click(element: Element): void {
  act(() => {
    (element as HTMLElement).click();
  });
}

export function type(field: HTMLInputElement | HTMLTextAreaElement, text: string): void {
  act(() => {
    field.value = text;
    field.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

/** Types one character at a time; the first replaces the old text, as after focusing a field that selects it. */
export function typeKeys(field: HTMLInputElement, text: string): void {
  [...text].forEach((char, i) => type(field, i === 0 ? char : field.value + char));
}

export function key(target: Element, keyName: string, init: KeyboardEventInit = {}): KeyboardEvent {
  const event = new KeyboardEvent('keydown', { key: keyName, bubbles: true, cancelable: true, ...init });
  act(() => {
    target.dispatchEvent(event);
  });
  return event;
}

export function fire(target: Element, event: Event): void {
  act(() => {
    target.dispatchEvent(event);
  });
}
