// Spanish: the interface table and the catalog texts, loaded together as one chunk.
export { default as table } from '../store/locales/es.json';
export { default as texts } from '../catalog/data/texts.es.json';
