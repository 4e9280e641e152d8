// German: the interface table and the catalog's summaries, loaded together as one chunk.
export { default as table } from '../store/locales/de.json';
export { default as texts } from '../catalog/data/texts.de.json?summary';
