// Brazilian Portuguese: the interface table and the catalog's summaries, loaded together as one chunk.
export { default as table } from '../store/locales/pt-BR.json';
export { default as texts } from '../catalog/data/texts.pt-BR.json?summary';
