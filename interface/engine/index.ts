// The break cycle engine: timer, rotation, cues, reminders, responses, and the
// hooks the main screen is built on.
export * from './dayKey';
export * from './timerRecord';
export * from './breakTimer';
export * from './rotationItems';
export * from './dailyProgress';
export * from './rotation';
export * from './soundCues';
export * from './audio';
export * from './reminders';
export * from './notificationBanner';
export * from './breakResponses';
export * from './useRotation';
export * from './timerClock';
export * from './useBreakTimer';
export * from './usePermission';
export * from './useCompanion';
export * from './headsUp';
export * from './quietRule';
export * from './useQuiet';
