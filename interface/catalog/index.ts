// The catalog's public face: records, lookups, translations and preset groups.
export * from './model';
export { CATALOG, catalogMusclesById } from './records';
export * from './lookup';
export * from './translations';
export * from './presets';
