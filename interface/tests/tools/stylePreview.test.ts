// The style preview draws the application's own views on sample data: every phase of the main
// screen, every dialog and the gallery draw, and the presses that set each state up find what
// they press.
import { render } from 'preact';
import { afterEach, describe, expect, it } from 'vitest';
import { previewOptions, showPreview } from '../../tools/style-preview/Preview';
import { TIMER_PHASES } from '../../store/records';

let root: HTMLElement | null = null;

afterEach(() => {
  if (root) render(null, root);
  root?.remove();
  root = null;
});

async function show(query: string): Promise<HTMLElement> {
  root = document.createElement('div');
  document.body.append(root);
  await showPreview(root, previewOptions(new URLSearchParams(query)));
  return root;
}

describe('style preview', () => {
  it.each([...TIMER_PHASES.map((phase) => [phase, 1] as const), ['exercising', 3] as const])(
    'draws the main screen in %s with %i per break',
    async (phase, perBreak) => {
      const page = await show(`view=screen&phase=${phase}&perBreak=${perBreak}`);
      expect(page.querySelector(`.stage .ring.ring-${phase}`)).not.toBeNull();
      expect(page.querySelectorAll('.sidebar .exercise-row').length).toBeGreaterThan(3);
      expect(page.querySelector('.block-card') !== null).toBe(perBreak > 1 && phase !== 'idle' && phase !== 'back');
    },
  );

  it('opens the set chooser and the settings, in Russian', async () => {
    const page = await show('view=screen&phase=working&chooser=1&settings=1&lang=ru');
    expect(page.querySelector('.select-list[role="listbox"]')).not.toBeNull();
    expect(page.querySelector('.settings-popover')).not.toBeNull();
    expect(document.documentElement.lang).toBe('ru');
  });

  it.each([
    ['set-editor', 'dialog.modal .draft-item.editing'],
    ['info', 'dialog.exercise-info .catalog-detail, dialog.exercise-info h2'],
    ['catalog', 'dialog.catalog .picker-chip.active'],
    ['catalog-card', 'dialog.catalog .catalog-body.show-card .catalog-card'],
    ['exercise-editor', 'dialog.exercise-editor .editor-notice'],
  ])('opens the %s dialog', async (dialog, shown) => {
    const page = await show(`view=dialog&dialog=${dialog}`);
    expect(page.querySelector(shown)).not.toBeNull();
  });

  it('draws the gallery in the dark theme with a ring for each phase, each with its own gradient', async () => {
    const page = await show('view=gallery&theme=dark');
    expect(document.documentElement.dataset.theme).toBe('dark');
    const gradients = [...page.querySelectorAll('.pv-ring linearGradient')].map((gradient) => gradient.id);
    expect(gradients).toHaveLength(TIMER_PHASES.length);
    expect(new Set(gradients).size).toBe(TIMER_PHASES.length);
    expect(page.querySelector('#settings .settings-popover')).not.toBeNull();
  });
});
