// French: the interface table and the catalog's summaries, loaded together as one chunk.
export { default as table } from '../store/locales/fr.json';
export { default as texts } from '../catalog/data/texts.fr.json?summary';
