// The form names are compared in when searching: what a person types without accents, or
// with `ss` for `ß`, finds the name written with them, and the other way round.

/** Lower case without combining marks (é → e, ç → c, ã → a, ñ → n, й → и), ß → ss, œ → oe, æ → ae. */
export function foldForSearch(text: string): string {
  return text
    .normalize('NFD')
    .replace(/\p{M}/gu, '')
    .toLowerCase()
    .replaceAll('ß', 'ss')
    .replaceAll('œ', 'oe')
    .replaceAll('æ', 'ae');
}
