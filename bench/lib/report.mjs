// The table: each figure the median of its runs with their range, beside the floor's, and their
// ratio; each target of the release judged on the figures of the same run.

export function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  const median = sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
  return { median, min: sorted[0], max: sorted[sorted.length - 1], runs: sorted.length };
}

/** A summary as its median with the range in brackets, or a plain number. */
export function figure(stats, digits) {
  if (!stats) return '—';
  if (typeof stats === 'number') return stats.toFixed(digits);
  const { median, min, max, runs } = stats;
  if (runs === 1) return median.toFixed(digits);
  return `${median.toFixed(digits)} (${min.toFixed(digits)}–${max.toFixed(digits)})`;
}

const valueOf = (stats) => (typeof stats === 'number' ? stats : stats?.median);

function ratio(app, floor) {
  const a = valueOf(app);
  const f = valueOf(floor);
  return a === undefined || f === undefined || f === 0 ? '—' : `${(a / f).toFixed(2)}×`;
}

/**
 * rows: { measure, unit, digits, app, floor, floorDefaults, target?: { text, met(app, floor) }, note? }
 * where app and the floors are summaries, plain numbers or null.
 */
export function markdownTable(rows) {
  const lines = [
    '| Measure | Zentrel | Floor, app tuning | Ratio | Floor, WebKit defaults | Ratio | Target | Result |',
    '|---|---|---|---|---|---|---|---|',
  ];
  for (const row of rows) {
    let result = '';
    if (row.target) {
      if (row.note) result = row.note;
      else if (valueOf(row.app) === undefined) result = 'not measured';
      else result = row.target.met(valueOf(row.app), valueOf(row.floor)) ? 'met' : 'missed';
    } else if (row.note) {
      result = row.note;
    }
    lines.push(
      `| ${row.measure} (${row.unit}) | ${figure(row.app, row.digits)} | ${figure(row.floor, row.digits)} | ` +
        `${ratio(row.app, row.floor)} | ${figure(row.floorDefaults, row.digits)} | ${ratio(row.app, row.floorDefaults)} | ` +
        `${row.target?.text ?? ''} | ${result} |`,
    );
  }
  return lines.join('\n');
}
