// What each frame of a phase costs, by what is drawn: the real window of the test variant is
// started in a phase, then style sheets that hide or flatten one part of the page at a time are
// put in, and the CPU of the whole process tree is measured under each, round after round.
// A part whose removal changes nothing is not drawn again on the phase's frames.
//
//   xvfb-run -a -s "-screen 0 1400x1000x24 -noreset" node bench/frame-variants.mjs [phase]
//
// The phase is alert unless told (working, snoozed, exercising, alert, back). FRAME_ROUNDS (3)
// rounds, FRAME_SPAN_SECONDS (10) per variant after 2 s of settling; FRAME_VARIANTS picks
// variants by name (comma-separated). Needs the test variant built by bench/run.sh. Compare
// variants only within one run: the figures move from run to run.
import { join } from 'node:path';
import { Home, sleep, startDriven } from './lib/launch.mjs';
import { seedPhase, shareOver } from './lib/measures.mjs';
import { repo } from './lib/builtInterface.mjs';
import { summary } from './lib/report.mjs';

const phase = process.argv[2] ?? 'alert';
const rounds = Number(process.env.FRAME_ROUNDS ?? 3);
const spanMs = Number(process.env.FRAME_SPAN_SECONDS ?? 10) * 1000;
const FLAT_BODY = 'html, body { background: #fff !important; }';

/** Each variant's style sheet; `as drawn` puts in none. */
const VARIANTS = {
  'as drawn': '',
  'no pulse': '.ring { transform: none !important; }',
  'the ring empty': '.ring * { visibility: hidden !important; }',
  'the ring empty, the body and the card flat': `${FLAT_BODY} .ring * { visibility: hidden !important; } .card { box-shadow: none !important; }`,
  'only the ring': `${FLAT_BODY} #root * { visibility: hidden !important; box-shadow: none !important; } .ring, .ring * { visibility: visible !important; }`,
  'the body flat': FLAT_BODY,
  'the card without shadows': '.stage { box-shadow: none !important; }',
  'the card hidden': '.stage { visibility: hidden !important; } .stage .ring, .stage .ring * { visibility: visible !important; }',
  'the GO button without its shadow': '.btn-go { box-shadow: none !important; }',
  'the side panel hidden': '.sidebar { visibility: hidden !important; }',
  'the header and banner hidden': '.header, .notify-banner { visibility: hidden !important; }',
};

const PUT_STYLE = `
  let sheet = document.getElementById('frame-variant');
  if (!sheet) {
    sheet = document.createElement('style');
    sheet.id = 'frame-variant';
    document.head.append(sheet);
  }
  sheet.textContent = arguments[0];`;

const chosen = process.env.FRAME_VARIANTS ? process.env.FRAME_VARIANTS.split(',') : Object.keys(VARIANTS);
for (const name of chosen) if (!(name in VARIANTS)) throw new Error(`no variant named "${name}"`);

const subject = {
  app: true,
  driven: { binary: join(repo, 'build-bench/automation/stage/bin/zentrel'), args: ['--automation'] },
};
const home = await Home.create();
const shares = Object.fromEntries(chosen.map((name) => [name, []]));
try {
  if (!(await seedPhase(home, subject, phase))) throw new Error(`the window did not show the ${phase} phase`);
  const session = await startDriven(home, subject.driven.binary, subject.driven.args);
  try {
    await session.waitFor(`return document.querySelector('.ring') ? true : null`, 30_000);
    await sleep(3000); // the start's own work done
    for (let round = 1; round <= rounds; round += 1) {
      for (const name of chosen) {
        await session.execute(PUT_STYLE, VARIANTS[name]);
        await sleep(2000);
        const { share } = await shareOver(session.pid, spanMs);
        shares[name].push(share);
        process.stderr.write(`round ${round}/${rounds} ${name}: ${share.toFixed(2)} %\n`);
      }
    }
  } finally {
    await session.quit();
  }
} finally {
  home.dispose();
}

console.log(`| Variant (${phase}) | CPU, % of a core: median (runs) |\n|---|---|`);
for (const [name, values] of Object.entries(shares)) {
  console.log(`| ${name} | ${summary(values).median.toFixed(2)} (${values.map((v) => v.toFixed(2)).join(', ')}) |`);
}
