// Russian: the interface table and the catalog's summaries, loaded together as one chunk.
export { default as table } from '../store/locales/ru.json';
export { default as texts } from '../catalog/data/texts.ru.json?summary';
