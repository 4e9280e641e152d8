// The interface's root: a view that throws leaves a message with Reload, not a blank window.
import { h } from 'preact';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { App } from '../../screens/App';
import { ErrorBoundary } from '../../screens/ErrorBoundary';
import { button, click, mount, startEnglish, unmountAll } from './editorHarness';

vi.mock('../../screens/main/MainScreen', () => ({
  MainScreen: () => {
    throw new TypeError("Cannot read properties of undefined (reading 'front')");
  },
}));

beforeAll(() => startEnglish());
afterEach(() => {
  unmountAll();
  localStorage.clear();
  vi.restoreAllMocks();
});

describe('App', () => {
  it('shows a short message and Reload when the main screen throws, and leaves the stored records alone', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    localStorage.setItem('zt.settings', '{"figure":"m"}');
    localStorage.setItem('zt.stats', '[]');
    const root = mount(h(App, {}));
    expect(root.querySelector('[role="alert"]')?.textContent).toContain('Something went wrong');
    expect(button(root, 'Reload')).toBeTruthy();
    expect({ ...localStorage }).toEqual({ 'zt.settings': '{"figure":"m"}', 'zt.stats': '[]' });
  });
});

describe('ErrorBoundary', () => {
  it('reloads when Reload is pressed', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const reload = vi.fn();
    const Broken = () => {
      throw new Error('broken');
    };
    const root = mount(h(ErrorBoundary, { Content: Broken, reload }));
    click(button(root, 'Reload'));
    expect(reload).toHaveBeenCalledOnce();
  });

  it('draws its content while nothing throws', () => {
    const root = mount(h(ErrorBoundary, { Content: () => h('p', {}, 'fine') }));
    expect(root.innerHTML).toBe('<p>fine</p>');
  });
});
