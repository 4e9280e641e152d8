// Russian: the interface table and the catalog texts, loaded together as one chunk.
export { default as table } from '../store/locales/ru.json';
export { default as texts } from '../catalog/data/texts.ru.json';
