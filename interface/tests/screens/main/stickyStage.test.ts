// The stage that is taller than the window: when it sticks, to which edge, and
// when it is left to the style sheet.
import { describe, expect, it } from 'vitest';
import { resetStep, scrollDirection, stickyScroll, type StageMetrics } from '../../../screens/main/stickyStage';

// A window of 1000 × 800 and a stage of 1200 whose parent starts 100 px above the window.
const tall = (stageTop: number): StageMetrics => ({
  windowWidth: 1000,
  windowHeight: 800,
  stageTop,
  stageBottom: stageTop + 1200,
  stageHeight: 1200,
  parentTop: -100,
});

describe('stickyScroll', () => {
  it('leaves a narrow window or a stage that fits to the style sheet, clearing its own style once', () => {
    const narrow = { ...tall(0), windowWidth: 820 };
    const fits = { ...tall(0), stageHeight: 752, stageBottom: 752 };
    expect(stickyScroll('top', 'down', narrow)).toEqual({ mode: 'css', style: 'clear' });
    expect(stickyScroll('free', 'up', fits)).toEqual({ mode: 'css', style: 'clear' });
    expect(stickyScroll('css', 'down', fits)).toEqual({ mode: 'css', style: 'keep' });
    expect(stickyScroll('css', 'down', { ...tall(0), stageHeight: 753, stageBottom: 753 }).mode).toBe('css');
  });

  it('scrolling down frees a stage stuck at the top, then sticks it to the bottom once its bottom is in view', () => {
    expect(stickyScroll('top', 'down', tall(24))).toEqual({ mode: 'free', style: { position: 'relative', top: 124 } });
    expect(stickyScroll('free', 'down', tall(-300))).toEqual({ mode: 'free', style: 'keep' });
    // Bottom at 776 = 800 − 24.
    expect(stickyScroll('free', 'down', tall(-424))).toEqual({ mode: 'bottom', style: { position: 'sticky', top: -424 } });
    expect(stickyScroll('css', 'down', tall(-424))).toEqual({ mode: 'css', style: 'keep' });
  });

  it('scrolling up frees a stage stuck at the bottom or left to the style sheet, then sticks it to the top', () => {
    expect(stickyScroll('bottom', 'up', tall(-424))).toEqual({ mode: 'free', style: { position: 'relative', top: -324 } });
    expect(stickyScroll('css', 'up', tall(-200))).toEqual({ mode: 'free', style: { position: 'relative', top: -100 } });
    expect(stickyScroll('free', 'up', tall(24))).toEqual({ mode: 'top', style: { position: 'sticky', top: 24 } });
    expect(stickyScroll('top', 'up', tall(24))).toEqual({ mode: 'top', style: 'keep' });
  });

  it('does nothing without a direction', () => {
    expect(stickyScroll('free', 'none', tall(24))).toEqual({ mode: 'free', style: 'keep' });
  });
});

describe('scrollDirection and resetStep', () => {
  it.each([
    [10, 20, 'down'],
    [20, 10, 'up'],
    [15, 15, 'none'],
  ] as const)('%d to %d is %s', (from, to, direction) => {
    expect(scrollDirection(from, to)).toBe(direction);
  });

  it('reset clears only a style of its own', () => {
    expect(resetStep('css')).toEqual({ mode: 'css', style: 'keep' });
    expect(resetStep('bottom')).toEqual({ mode: 'css', style: 'clear' });
  });
});
