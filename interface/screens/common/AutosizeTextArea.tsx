import type { JSX } from 'preact';
import { useEffect, useLayoutEffect, useRef } from 'preact/hooks';

/** Makes the field exactly as tall as its text, never lower than its rows. */
export function fitToContent(field: HTMLTextAreaElement): void {
  field.style.height = 'auto';
  const content = field.scrollHeight;
  if (!content) return;
  // scrollHeight leaves out the borders, which the height must include.
  field.style.height = `${content + field.offsetHeight - field.clientHeight}px`;
}

/** A multi-line field that grows with its text, so the whole text shows without scrolling inside it. */
export function AutosizeTextArea(props: JSX.TextareaHTMLAttributes<HTMLTextAreaElement>) {
  const ref = useRef<HTMLTextAreaElement>(null);

  useLayoutEffect(() => {
    if (ref.current) fitToContent(ref.current);
  }, [props.value]);

  useEffect(() => {
    const fit = () => {
      if (ref.current) fitToContent(ref.current);
    };
    // Text first laid out in a fallback face changes height when the web font arrives.
    void document.fonts?.ready.then(fit);
    window.addEventListener('resize', fit);
    return () => window.removeEventListener('resize', fit);
  }, []);

  return <textarea {...props} ref={ref} />;
}
