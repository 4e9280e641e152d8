// The interface stays open for days and redraws the main screen at every
// phase change: whatever an earlier draw put on the screen must be free for
// collection once it has left it.
import { setFlagsFromString } from 'node:v8';
import { runInNewContext } from 'node:vm';
import { h } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { App } from '../../../screens/App';
import { button, click, mount, startEnglish, unmountAll } from '../editorHarness';

setFlagsFromString('--expose-gc');
const collectGarbage = runInNewContext('gc') as () => void;

const WORK_MS = 30 * 60_000;

beforeAll(() => startEnglish());
beforeEach(() => {
  localStorage.clear();
  // The update check finds nothing.
  vi.stubGlobal('fetch', () => Promise.reject(new Error('offline')));
});
afterEach(() => {
  unmountAll();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const everyElement = (root: HTMLElement) => [...root.querySelectorAll('*')].map((element) => new WeakRef(element));

/** The elements that left the document and are still reachable after a full collection. */
async function leftBehind(elements: readonly WeakRef<Element>[]): Promise<Element[]> {
  // An object read through a weak reference stays alive until the current task ends.
  await new Promise((resolve) => setTimeout(resolve, 0));
  collectGarbage();
  return elements.map((ref) => ref.deref()).filter((element): element is Element => element !== undefined && !element.isConnected);
}

describe('the main screen, redrawn through breaks', () => {
  it('keeps nothing alive of what it drew and removed', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
    const root = mount(h(App, {}));
    const drawn: WeakRef<Element>[] = [];
    click(button(root, 'Start'));
    for (let round = 0; round < 4; round += 1) {
      act(() => {
        vi.advanceTimersByTime(WORK_MS);
      });
      for (const control of ['GO', 'Finish early', 'Back to work']) {
        drawn.push(...everyElement(root));
        click(button(root, control));
      }
    }
    expect(root.querySelector('.ring-working')).not.toBeNull();
    vi.useRealTimers();
    // Each break replaces the stage's exercise card, its figure and the break controls.
    const kept = await leftBehind(drawn);
    expect([...new Set(kept.map((element) => element.getAttribute('class') ?? element.tagName))]).toEqual([]);
  });
});
