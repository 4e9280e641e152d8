import { describe, expect, it } from 'vitest';
import en from '../../store/locales/en.json';
import { defaultSettings, idleTimerState } from '../../store/records';
import { button, SCREEN_TIMEOUT_MS, storedJson, storedRecords, waitForElement } from './harness/screen';
import { worldPerTest } from './harness/testWorld';
import { elementArgument } from './harness/webdriver';

const world = worldPerTest();

describe('first start on an empty home', () => {
  it('opens the main screen in Nunito, offline, with the default records written and nothing posted', async () => {
    const { home, bus, server } = await world.homeWithServer();
    const app = await world.start({ home, bus });
    const { session } = app;

    expect(await session.title()).toBe(en.app.title);
    const rect = await session.windowRect();
    expect([rect.width, rect.height]).toEqual([1200, 800]);

    const start = await waitForElement(session, button(en.actions.start));
    const face = await session.executeAsync<{ family: string; weight: string; loaded: boolean; faces: number; origins: string[] }>(`
      const [start, done] = [arguments[0], arguments[arguments.length - 1]];
      // WebKit keeps no resource timing for the app scheme, so the addresses are gathered from
      // the document; the faces are fetched by the script from its own origin.
      const resources = () => {
        const urls = [location.href, ...performance.getEntriesByType('resource').map((e) => e.name)];
        for (const element of document.querySelectorAll('[src], link[href]')) urls.push(element.src || element.href);
        return urls;
      };
      document.fonts.ready.then(() => {
        const style = getComputedStyle(start);
        const faces = [...document.fonts].filter((f) => f.family.replace(/"/g, '') === 'Nunito');
        done({
          family: style.fontFamily,
          weight: style.fontWeight,
          // The face the button is drawn with came from the compiled-in table.
          loaded: faces.some((f) => f.weight === style.fontWeight && f.status === 'loaded'),
          faces: faces.length,
          origins: resources().map((u) => new URL(u).origin),
        });
      });`, elementArgument(start));
    expect(face.family.split(',')[0].trim()).toBe('Nunito');
    expect(face.loaded, `Nunito ${face.weight} loaded`).toBe(true);
    expect(face.faces).toBe(8);
    // The entry document, its script, style sheet and icons.
    expect(face.origins.length).toBeGreaterThan(3);
    expect(new Set(face.origins)).toEqual(new Set(['app://localhost']));

    // The records are written back right after the first render.
    await session.waitFor(`return localStorage.getItem('zt.settings') !== null`, SCREEN_TIMEOUT_MS);
    // Exactly the seven fields: toEqual fails on any extra one as well.
    expect(await storedJson(session, 'zt.settings')).toEqual(defaultSettings);
    expect(await storedJson(session, 'zt.timer')).toEqual(idleTimerState);
    // The log, the sets, the own exercises and the series start appear with their first change.
    expect(Object.keys(await storedRecords(session)).sort()).toEqual([
      'zt.currentExercise',
      'zt.language',
      'zt.settings',
      'zt.timer',
    ]);

    expect(server.calls).toEqual([]);
  });
});
