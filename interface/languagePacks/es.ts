// Spanish: the interface table and the catalog's summaries, loaded together as one chunk.
export { default as table } from '../store/locales/es.json';
export { default as texts } from '../catalog/data/texts.es.json?summary';
