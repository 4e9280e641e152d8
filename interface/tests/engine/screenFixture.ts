// The page the main screen's hooks run in, made afresh for every test of the file that asks for
// it: English texts, fake timers from `start`, a fake bridge whose notifications are shown and
// allowed, a root to render into, and a document whose visibility the test sets.
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeAll, beforeEach, vi } from 'vitest';
import { loadBridge } from '../../host';
import { englishInterface } from './i18nSetup';
import { installFakeBridge, type FakeBridge } from './fakes';

export type ScreenPage = { bridge: FakeBridge; root: HTMLElement; hidden: boolean };

export function screenFixture(start: number): ScreenPage {
  const page = {} as ScreenPage;
  let removeBridge = () => {};

  beforeAll(async () => {
    englishInterface();
    await loadBridge();
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => page.hidden });
  });
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(start);
    page.hidden = false;
    ({ bridge: page.bridge, remove: removeBridge } = installFakeBridge());
    page.bridge.answers.set('show_notification', () => true);
    page.bridge.answers.set('notification_permission', () => 'granted');
    document.title = 'Zentrel';
    page.root = document.createElement('div');
    document.body.append(page.root);
  });
  afterEach(() => {
    act(() => render(null, page.root));
    page.root.remove();
    removeBridge();
    vi.useRealTimers();
  });
  return page;
}
