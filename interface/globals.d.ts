/** Compiled in by the build (see vite.config.ts). */
declare const __APP_VERSION__: string;
declare const __APP_BUILD__: string;

// A catalog texts file cut down to some of each block's fields (build-plugins/catalogTextParts.ts).
declare module '*.json?names' {
  const names: Record<string, { name: string; aliases?: string[] }>;
  export default names;
}
declare module '*.json?summary' {
  const summaries: Record<string, { name: string; aliases?: string[]; short: string }>;
  export default summaries;
}
declare module '*.json?instructions' {
  const instructions: Record<string, { setup: string; steps: string[]; breathing: string; mistakes: string[] }>;
  export default instructions;
}
