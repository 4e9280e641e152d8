// Review page for the muscle figure: every card on both figures, whole and
// cropped, so a person can look the drawings over. Not part of the product.

import { Fragment, render } from 'preact';
import '../../store/theme.css';
import './review.css';
import { MuscleFigure } from '../../catalog/figure/MuscleFigure';
import { FIGURES } from '../../catalog/figure/tables';
import { CATALOG_CARDS, SHEETS, specSummary } from './sheets';
import type { ReviewCard } from './sheets';

function Card({ card }: { card: ReviewCard }) {
  return (
    <figure class="card" data-id={card.id}>
      <figcaption>
        <code>{card.id}</code>
        <span class="name">{card.name}</span>
        <span class="summary">{specSummary(card.spec)}</span>
      </figcaption>
      <div class="figures">
        {FIGURES.map((figure) => (
          <div class="pair" key={figure}>
            <MuscleFigure spec={card.spec} figure={figure} class="whole" />
            <MuscleFigure spec={card.spec} figure={figure} crop class="cropped" />
            <span class="label">{figure}</span>
          </div>
        ))}
      </div>
    </figure>
  );
}

/** Every catalog exercise small, on one screen, to spot a figure that looks wrong. */
function Overview() {
  return (
    <main class="overview">
      {CATALOG_CARDS.map((card) => (
        <figure class="tile" key={card.id} data-id={card.id}>
          <figcaption>{card.id}</figcaption>
          <div class="figures">
            {FIGURES.map((figure) => (
              <Fragment key={figure}>
                <MuscleFigure spec={card.spec} figure={figure} class="whole" />
                <MuscleFigure spec={card.spec} figure={figure} crop class="cropped" />
              </Fragment>
            ))}
          </div>
        </figure>
      ))}
    </main>
  );
}

function Sheets() {
  return (
    <main>
      {SHEETS.map((sheet, i) => (
        <section class="sheet" key={i} data-sheet={i + 1}>
          <h2>{sheet.title}</h2>
          <div class="grid">
            {sheet.cards.map((card) => (
              <Card card={card} key={card.id} />
            ))}
          </div>
        </section>
      ))}
    </main>
  );
}

const params = new URLSearchParams(location.search);
const theme = params.get('theme');
if (theme === 'dark' || theme === 'light') document.documentElement.dataset.theme = theme;

const root = document.getElementById('root');
if (root) {
  render(params.get('layout') === 'overview' ? <Overview /> : <Sheets />, root);
  // The render command waits for this before taking pictures.
  document.body.dataset.ready = 'true';
}
