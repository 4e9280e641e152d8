// Views in their own chunks: nothing is drawn until the chunk is in, one fetch serves every
// use, and a chunk that cannot load reaches the error boundary instead of leaving a gap.
import { h, render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ErrorBoundary } from '../../screens/ErrorBoundary';
import { lazyView } from '../../screens/lazyView';
import { mount, unmountAll } from './editorHarness';

afterEach(() => unmountAll());

const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

describe('lazyView', () => {
  it('draws the view once its chunk is in, fetching it once for every use', async () => {
    const load = vi.fn(() => Promise.resolve(({ text }: { text: string }) => h('p', {}, text)));
    const Later = lazyView(load);
    const root = mount(h('div', {}, h(Later, { text: 'one' }), h(Later, { text: 'two' })));
    expect(root.innerHTML).toBe('<div></div>');
    await settle();
    expect(root.innerHTML).toBe('<div><p>one</p><p>two</p></div>');
    await Later.preload();
    expect(load).toHaveBeenCalledOnce();
  });

  it('draws the view when its chunk arrives between the first drawing and the effects', async () => {
    const Later = lazyView(() => Promise.resolve(() => h('p', {}, 'in')));
    const root = document.createElement('div');
    document.body.append(root);
    render(h(Later, {}), root); // outside act: effects wait for the next frame, as in the page
    await Later.preload();
    await act(() => new Promise((resolve) => setTimeout(resolve, 150)));
    expect(root.innerHTML).toBe('<p>in</p>');
    render(null, root);
    root.remove();
  });

  it('hands a chunk that cannot load to the error boundary, and tries again on a later use', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const load = vi.fn(() => Promise.reject(new Error('chunk missing')));
    const Later = lazyView(load);
    const root = mount(h(ErrorBoundary, { Content: () => h(Later, {}) }));
    await settle();
    expect(root.querySelector('[role="alert"]')).not.toBeNull();
    await expect(Later.preload()).rejects.toThrow('chunk missing');
    expect(load).toHaveBeenCalledTimes(2);
    vi.restoreAllMocks();
  });
});
