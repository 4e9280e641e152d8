// Wires the sticky-stage rules to the window and keeps --stage-h current.
import type { RefObject } from 'preact';
import { useEffect } from 'preact/hooks';
import { resetStep, scrollDirection, stickyScroll, type StageStyle, type StickyMode, type StickyStep } from './stickyStage';

function applyStyle(stage: HTMLElement, style: StageStyle): void {
  if (style === 'keep') return;
  if (style === 'clear') {
    stage.style.removeProperty('position');
    stage.style.removeProperty('top');
    return;
  }
  stage.style.position = style.position;
  stage.style.top = `${style.top}px`;
}

function stageHeight(stage: HTMLElement, entry?: ResizeObserverEntry): number {
  const box = entry?.borderBoxSize?.[0];
  return box ? box.blockSize : stage.offsetHeight;
}

export function useStickyStage(ref: RefObject<HTMLElement>): void {
  useEffect(() => {
    const stage = ref.current;
    if (!stage) return;
    let mode: StickyMode = 'css';
    let lastOffset = window.scrollY;

    const take = (step: StickyStep) => {
      mode = step.mode;
      applyStyle(stage, step.style);
    };
    const onScroll = () => {
      const direction = scrollDirection(lastOffset, window.scrollY);
      lastOffset = window.scrollY;
      const box = stage.getBoundingClientRect();
      const parentTop = stage.parentElement?.getBoundingClientRect().top ?? 0;
      take(
        stickyScroll(mode, direction, {
          windowWidth: window.innerWidth,
          windowHeight: window.innerHeight,
          stageTop: box.top,
          stageBottom: box.bottom,
          stageHeight: box.height,
          parentTop,
        }),
      );
    };
    const onResize = () => {
      take(resetStep(mode));
      lastOffset = window.scrollY;
    };

    const setHeight = (entry?: ResizeObserverEntry) =>
      stage.style.setProperty('--stage-h', `${stageHeight(stage, entry)}px`);
    setHeight();
    const observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver((entries) => setHeight(entries[0]));
    observer?.observe(stage);

    window.addEventListener('scroll', onScroll, { passive: true });
    window.addEventListener('resize', onResize);
    return () => {
      window.removeEventListener('scroll', onScroll);
      window.removeEventListener('resize', onResize);
      observer?.disconnect();
      take(resetStep(mode));
    };
  }, [ref]);
}
