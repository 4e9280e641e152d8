// What the review page shows: every catalog exercise, then every region and
// every joint on its own, cut into sheets small enough to read as one image.

import { CATALOG } from '../../catalog/records';
import { textFor } from '../../catalog/lookup';
import { JOINT_KEYS } from '../../catalog/model';
import type { MuscleSpec } from '../../catalog/model';
import { REGIONS } from '../../catalog/figure/tables';

export interface ReviewCard {
  readonly id: string;
  readonly name: string;
  readonly spec: MuscleSpec;
}

export interface ReviewSheet {
  readonly title: string;
  readonly cards: readonly ReviewCard[];
}

const CARDS_PER_SHEET = 12;

function cut(title: string, cards: readonly ReviewCard[]): ReviewSheet[] {
  const sheets: ReviewSheet[] = [];
  for (let start = 0; start < cards.length; start += CARDS_PER_SHEET) {
    const end = Math.min(start + CARDS_PER_SHEET, cards.length);
    sheets.push({ title: `${title} ${start + 1}–${end} of ${cards.length}`, cards: cards.slice(start, end) });
  }
  return sheets;
}

export const CATALOG_CARDS: readonly ReviewCard[] = CATALOG.map((exercise) => ({
  id: exercise.id,
  name: textFor(exercise, 'en').name,
  spec: exercise.muscles,
}));

const regionCards: ReviewCard[] = (['front', 'back'] as const).flatMap((view) =>
  REGIONS[view].map((region) => ({
    id: `${view}.${region.key}`,
    name: `${region.key} alone, ${view} view`,
    spec: { view, main: [region.key] },
  })),
);

const jointCards: ReviewCard[] = [
  ...JOINT_KEYS.map((joint) => ({
    id: `joint.${joint}`,
    name: `${joint} alone`,
    spec: { view: 'front', type: 'mobility', joints: [joint] } satisfies MuscleSpec,
  })),
  { id: 'plain', name: 'the default muscle spec', spec: { view: 'front' } },
  { id: 'extra.only', name: 'assisting muscles only', spec: { view: 'back', extra: ['glutes', 'hamstrings'] } },
];

export const SHEETS: readonly ReviewSheet[] = [
  ...cut('Catalog', CATALOG_CARDS),
  ...cut('Regions', regionCards),
  ...cut('Joints and plain', jointCards),
];

export function specSummary(spec: MuscleSpec): string {
  const list = (keys: readonly string[] | undefined) => (keys && keys.length > 0 ? keys.join(', ') : '–');
  return [
    spec.view,
    spec.type ?? 'strength',
    `main: ${list(spec.main)}`,
    `extra: ${list(spec.extra)}`,
    `joints: ${list(spec.joints)}`,
  ].join(' · ');
}
