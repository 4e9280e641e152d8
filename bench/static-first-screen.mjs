// What the main screen costs without the interface's script. The test variant's window draws its
// first screen; its markup and its style sheet, and nothing else, are saved as a page of their own
// and shown in the floor window, loaded as the floor loads its own page. However the interface
// were written, a page that draws this screen in this engine costs at least as much as that page,
// so its start and its memory beside the floor's bound from below what a change to the script
// can reach.
//
//   xvfb-run -a -s "-screen 0 1400x1000x24 -noreset" node bench/static-first-screen.mjs
//
// The saved screen is shown four ways: with the Nunito faces declared in the style sheet (how a
// page without script shows its own typeface); with the faces made from their bytes by a few
// lines of script ahead of the markup (as the interface makes them); in the system's sans-serif
// face; and as markup alone. STATIC_RUNS (7) starts of each subject, alternating, timed from exec
// to the first frame with content; STATIC_MEMORY_RUNS (3) plain starts of each for summed PSS
// 10 s after start (0 leaves memory out). Needs the builds of bench/run.sh.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { repo, interfaceDir } from './lib/builtInterface.mjs';
import { Home, sleep } from './lib/launch.mjs';
import { memoryAfterStart, onDrawnApp, startSeconds } from './lib/measures.mjs';
import { figure, summary } from './lib/report.mjs';

const runs = Number(process.env.STATIC_RUNS ?? 7);
const memoryRuns = Number(process.env.STATIC_MEMORY_RUNS ?? 3);

const automationBinary = join(repo, 'build-bench/automation/stage/bin/zentrel');
const appBinary = join(repo, 'build-bench/app/stage/bin/zentrel');
const floorBinary = join(repo, 'build-bench/floor/zentrel_floor');
const application = { app: true, driven: { binary: automationBinary, args: ['--automation'] }, plain: { binary: appBinary, args: [] } };

/** The drawn document without its scripts, its style sheet's rules put inline. */
const SAVE_SCREEN = `
  const rules = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules].map((rule) => rule.cssText));
  const page = document.documentElement.cloneNode(true);
  page.querySelectorAll('script, link, style').forEach((element) => element.remove());
  return { markup: page.outerHTML, css: rules.join('\\n'), elements: document.querySelectorAll('#root *').length };`;

async function saveScreen(subject) {
  const home = await Home.create();
  try {
    return await onDrawnApp(home, subject, async (session) => {
      await sleep(1500); // the later views and texts are in, as they are 10 s after start
      return session.execute(SAVE_SCREEN);
    });
  } finally {
    home.dispose();
  }
}

const FACE_WEIGHTS = [400, 600, 700, 800];

/** The interface's own Latin subset files, base64. */
const LATIN_FACES = FACE_WEIGHTS.map((weight) => {
  const file = join(interfaceDir, `node_modules/@fontsource/nunito/files/nunito-latin-${weight}-normal.woff2`);
  return { weight, data: readFileSync(file).toString('base64') };
});

/** The faces declared in the style sheet with `data:` addresses: how a page without script shows them. */
function declaredFaces() {
  return LATIN_FACES.map(
    ({ weight, data }) =>
      `@font-face { font-family: 'Nunito'; font-weight: ${weight}; font-display: swap; src: url(data:font/woff2;base64,${data}) format('woff2'); }`,
  ).join('\n');
}

/**
 * The faces made from their bytes by a script ahead of the markup, as the interface makes them:
 * ready at the first layout, so it resolves no fallback family. The least script a page that
 * shows this typeface can run.
 */
function facesFromBytes() {
  const faces = JSON.stringify(LATIN_FACES);
  return `<script>for (const { weight, data } of ${faces}) {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    document.fonts.add(new FontFace('Nunito', bytes, { weight: String(weight) }));
  }</script>`;
}

function pageOf(screen, css, head = '') {
  const style = css ? `<style>${css}</style>` : '';
  return `<!doctype html>${screen.markup.replace('</head>', `${head}${style}</head>`)}`;
}

const screen = await saveScreen(application);
const dir = mkdtempSync(join(tmpdir(), 'zentrel-static-'));
const pages = {
  'its faces declared': pageOf(screen, `${declaredFaces()}\n${screen.css}`),
  'its faces made from bytes': pageOf(screen, screen.css, facesFromBytes()),
  'the system font': pageOf(screen, `${screen.css}\nbody, body * { font-family: sans-serif !important; }`),
  'markup only': pageOf(screen, ''),
};

const floorSubject = (args) => ({
  app: false,
  driven: { binary: floorBinary, args: [...args, '--tuning=app', '--automation'] },
  plain: { binary: floorBinary, args: [...args, '--tuning=app'] },
});
const subjects = { floor: floorSubject([]), Zentrel: application };
for (const [name, html] of Object.entries(pages)) {
  const file = join(dir, `${name.replaceAll(' ', '-')}.html`);
  writeFileSync(file, html);
  subjects[`static, ${name}`] = floorSubject([`--page=${file}`]);
}

try {
  const starts = Object.fromEntries(Object.keys(subjects).map((name) => [name, []]));
  const memory = Object.fromEntries(Object.keys(subjects).map((name) => [name, []]));
  for (let run = 0; run < runs; run++) {
    for (const [name, subject] of Object.entries(subjects)) starts[name].push(await startSeconds(subject));
  }
  for (let run = 0; run < memoryRuns; run++) {
    for (const [name, subject] of Object.entries(subjects)) memory[name].push((await memoryAfterStart(subject, 10_000)).pss);
  }

  const floorStart = summary(starts.floor).median;
  const floorPss = memoryRuns > 0 ? summary(memory.floor).median : null;
  const lines = [
    `The main screen as first drawn: ${screen.elements} elements, a style sheet of ${Math.round(screen.css.length / 1024)} KB.`,
    '',
    '| Subject | Exec to first frame with content (s) | Ratio to the floor | Summed PSS 10 s after start (MiB) | Over the floor (MiB) |',
    '|---|---|---|---|---|',
  ];
  for (const name of Object.keys(subjects)) {
    const start = summary(starts[name]);
    const pss = memoryRuns > 0 ? summary(memory[name]) : null;
    lines.push(
      `| ${name} | ${figure(start, 3)} | ${(start.median / floorStart).toFixed(2)}× | ` +
        `${figure(pss, 1)} | ${pss ? (pss.median - floorPss).toFixed(1) : '—'} |`,
    );
  }
  console.log(lines.join('\n'));
} finally {
  rmSync(dir, { recursive: true, force: true });
}
