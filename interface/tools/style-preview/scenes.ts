// Brings the views into the state the preview's address asks for by pressing what a person
// would press, so the views keep their state to themselves as in the application.

import { BODY_AREAS } from '../../catalog/model';
import type { DialogName } from './Dialogs';
import { TYPED_ENTRY_ID } from './sample';

export interface SceneOptions {
  view: 'screen' | 'gallery' | 'dialog';
  chooserOpen: boolean;
  settingsOpen: boolean;
  dialog: DialogName;
}

/** After the views have drawn what the last press changed. */
const drawn = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

async function press(what: string, find: () => Element | null | undefined): Promise<void> {
  await drawn();
  const target = find();
  if (!(target instanceof HTMLElement)) throw new Error(`the preview found no ${what} to press`);
  target.click();
  await drawn();
}

const one = (selector: string) => () => document.querySelector(selector);

async function catalogOnBack(): Promise<void> {
  await press('back area chip', () => document.querySelectorAll('.catalog-side .catalog-filter')[0]?.querySelectorAll('.picker-chip')[BODY_AREAS.indexOf('back')]);
}

export async function playScene({ view, chooserOpen, settingsOpen, dialog }: SceneOptions): Promise<void> {
  if (view === 'gallery') {
    await press('settings gear', one('#settings .timer-settings > .icon-btn'));
    return;
  }
  if (settingsOpen) await press('settings gear', one('.stage .timer-settings > .icon-btn'));
  if (chooserOpen) await press('set chooser', one('.group-select .select-button'));
  if (view !== 'dialog') return;
  switch (dialog) {
    case 'set-editor':
      // The exercise typed by the user is edited in place; the others open the exercise editor.
      await press('pencil of the typed exercise', one(`dialog .draft-item[data-drag-id="${TYPED_ENTRY_ID}"] .edit-btn`));
      break;
    case 'catalog':
      await catalogOnBack();
      break;
    case 'catalog-card':
      await catalogOnBack();
      await press('third exercise', () => document.querySelectorAll('dialog.catalog .picker-item')[2]);
      break;
  }
}
