// The chosen language's chunk is fetched alongside the main script instead of once the script
// has been read and asks for it: the entry document knows each language's chunk and starts the
// one the last start chose. A first start, still finding its language, asks from the script.
import type { Plugin } from 'vite';

const PACK = /\/languagePacks\/([A-Za-z-]+)\.ts$/;

export function languagePreload(): Plugin {
  return {
    name: 'zentrel-language-preload',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler(_html, context) {
        const chunks: Record<string, string> = {};
        for (const output of Object.values(context.bundle ?? {})) {
          if (output.type !== 'chunk' || !output.isDynamicEntry || !output.facadeModuleId) continue;
          const language = PACK.exec(output.facadeModuleId)?.[1];
          if (language) chunks[language] = `/${output.fileName}`;
        }
        // The key is the one the interface stores the chosen language under.
        const start =
          `(function(){try{var chunk=${JSON.stringify(chunks)}[localStorage.getItem('zt.language')];` +
          `if(!chunk)return;var link=document.createElement('link');link.rel='modulepreload';` +
          `link.href=chunk;document.head.appendChild(link)}catch(e){}})();`;
        return [{ tag: 'script', children: start, injectTo: 'head' }];
      },
    },
  };
}
