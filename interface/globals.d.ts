/** Compiled in by the build (see vite.config.ts). */
declare const __APP_VERSION__: string;
declare const __APP_BUILD__: string;

// A catalog texts file cut down to some of each block's fields (build-plugins/catalogTextParts.ts).
declare module '*.json?names' {
  const names: Record<string, Pick<import('./catalog/model').ExerciseSummary, 'name' | 'aliases'>>;
  export default names;
}
declare module '*.json?summary' {
  const summaries: Record<string, import('./catalog/model').ExerciseSummary>;
  export default summaries;
}
declare module '*.json?instructions' {
  const instructions: Record<string, import('./catalog/model').ExerciseInstructions>;
  export default instructions;
}
