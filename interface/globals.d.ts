/** Compiled in by the build (see vite.config.ts). */
declare const __APP_VERSION__: string;
declare const __APP_BUILD__: string;

/** A catalog texts file cut down to each block's name and aliases (build-plugins/catalogNames.ts). */
declare module '*.json?names' {
  const names: Record<string, { name: string; aliases?: string[] }>;
  export default names;
}
