// The header's language switch: a button showing the current code that opens a menu of the
// languages, each written in its own name and marked with its own `lang`.
import type { JSX } from 'preact';
import { useEffect, useId, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { supportedLanguages, type LanguageCode } from '../../store/languages';
import { CheckIcon } from '../common/icons';
import { listKeyAction } from './setChooserRules';

export interface LanguageMenuProps {
  language: LanguageCode;
  onLanguage: (code: LanguageCode) => void;
}

/** The code as the button shows it: the language part, so `pt-BR` fits as `PT`. */
export function shortCode(code: string): string {
  return code.split('-', 1)[0].toUpperCase();
}

export function LanguageMenu({ language, onLanguage }: LanguageMenuProps) {
  // null while closed, else the index of the focused item.
  const [active, setActive] = useState<number | null>(null);
  const rootRef = useRef<HTMLDivElement>(null);
  const buttonRef = useRef<HTMLButtonElement>(null);
  const itemRefs = useRef<(HTMLButtonElement | null)[]>([]);
  const menuId = useId();
  const open = active !== null;

  useLayoutEffect(() => {
    if (active !== null) itemRefs.current[active]?.focus();
  }, [active]);

  // A press anywhere outside closes the menu.
  useEffect(() => {
    if (!open) return;
    const onPointerDown = (event: PointerEvent) => {
      if (!(event.target instanceof Node) || !rootRef.current?.contains(event.target)) setActive(null);
    };
    document.addEventListener('pointerdown', onPointerDown, true);
    return () => document.removeEventListener('pointerdown', onPointerDown, true);
  }, [open]);

  const close = (refocus: boolean) => {
    setActive(null);
    if (refocus) buttonRef.current?.focus();
  };
  const choose = (index: number) => {
    close(true);
    const chosen = supportedLanguages[index].code;
    if (chosen !== language) onLanguage(chosen);
  };

  // The menu opens on the current language: by click, Enter or Space (the button's own
  // click) and by the arrow keys.
  const openMenu = () => setActive(Math.max(0, supportedLanguages.findIndex(({ code }) => code === language)));
  const onButtonKeyDown = (event: JSX.TargetedKeyboardEvent<HTMLButtonElement>) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    event.preventDefault();
    openMenu();
  };

  const onMenuKeyDown = (event: JSX.TargetedKeyboardEvent<HTMLUListElement>) => {
    if (active === null) return;
    const action = listKeyAction(event.key, active, supportedLanguages.length);
    if (!action) return;
    if (action.kind === 'leave') {
      setActive(null);
      return;
    }
    event.preventDefault();
    if (action.kind === 'move') setActive(action.index);
    else if (action.kind === 'choose') choose(active);
    else close(true);
  };

  const current = shortCode(language);
  // Read out as the language's own name: a screen reader spells a bare code letter by letter.
  const currentName = supportedLanguages.find(({ code }) => code === language)?.label ?? current;
  return (
    <div class="lang-menu" ref={rootRef}>
      <button
        ref={buttonRef}
        type="button"
        class={open ? 'lang-menu-button open' : 'lang-menu-button'}
        // The same word in every language, so the switch is found whatever the language; the
        // shown code ends the name, so a person who says what they see can still reach it.
        aria-label={`Language: ${currentName}, ${current}`}
        aria-haspopup="menu"
        aria-expanded={open}
        aria-controls={open ? menuId : undefined}
        data-tip={open ? undefined : 'Language'}
        onClick={() => (open ? close(false) : openMenu())}
        onKeyDown={onButtonKeyDown}
      >
        {current}
      </button>
      {open && (
        <ul id={menuId} class="lang-menu-list" role="menu" aria-label="Language" onKeyDown={onMenuKeyDown}>
          {supportedLanguages.map(({ code, label }, index) => (
            <li key={code} role="none">
              <button
                ref={(element) => {
                  itemRefs.current[index] = element;
                }}
                type="button"
                role="menuitemradio"
                aria-checked={code === language}
                lang={code}
                tabIndex={-1}
                class="lang-menu-item"
                onClick={() => choose(index)}
                onMouseMove={() => active !== index && setActive(index)}
              >
                {label}
                {code === language && <CheckIcon />}
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
