// The settings popover, the set editor and the catalog browser in both appearances, wide and
// narrow, and the break labels of a set of four per break; written where `shotPath` says.
import { describe, it } from 'vitest';
import { json } from '../../tests/e2e/harness/app';
import { browserSession } from '../../tests/e2e/harness/session';
import { SCENES, VIEWPORTS } from '../../tests/e2e/editors/editorScenes';
import { shotPath } from '../../tests/e2e/editors/pageProbes';

const { open } = browserSession();

describe('editor screens', () => {
  for (const scheme of ['light', 'dark'] as const) {
    for (const [size, viewport] of Object.entries(VIEWPORTS)) {
      it(`${scheme}, ${size}`, async () => {
        for (const scene of SCENES) {
          const { page } = await open({ viewport, colorScheme: scheme, store: { 'zt.settings': json({ group: 'back_day' }) } });
          await scene.show(page);
          // Let the pop-in animations finish before the picture.
          await page.waitForTimeout(400);
          await page.screenshot({ path: shotPath(`${scene.name}-${scheme}-${size}.png`) });
        }
      });
    }
  }

  it('a set of nine at four per break', async () => {
    const created = '2025-01-10T08:00:00.000Z';
    const set = {
      id: 'set_desk', name: 'Desk', description: '', perBreak: 4, color: 'blue', createdAt: created, updatedAt: created,
      exercises: Array.from({ length: 9 }, (_, i) => ({ id: `ex_${i + 1}`, name: `Move ${i + 1}`, description: '' })),
    };
    const { page } = await open({ store: { 'zt.settings': json({ group: set.id }), 'zt.customSets': json([set]) } });
    await page.getByRole('button', { name: 'Edit: Desk' }).click();
    const list = page.locator('dialog.modal .draft-list');
    await list.locator('.draft-item').first().waitFor();
    // The running numbers are a CSS counter, which no script can read: the picture shows them.
    await list.screenshot({ path: shotPath('set-editor-blocks-4.png') });
  });
});
