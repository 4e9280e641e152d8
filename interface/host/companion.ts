// The desktop host's background companion as the interface reaches it: the
// status icon's menu, hiding on close, start at login, and the session's wake,
// absence and reminder-action events. Everything the host sends is checked here,
// so the rest of the interface sees only well-formed commands and events.
import type { BridgeModule } from './index';

export const TRAY_COMMANDS = ['start', 'stop', 'break_now', 'snooze'] as const;
export type TrayCommand = (typeof TRAY_COMMANDS)[number];

export const REMINDER_ACTIONS = ['default', 'go', 'snooze'] as const;
export type ReminderAction = (typeof REMINDER_ACTIONS)[number];

export type SessionEvent =
  | { kind: 'wake' }
  | { kind: 'away'; away: true }
  | { kind: 'away'; away: false; awayMs: number }
  | { kind: 'reminder'; action: ReminderAction };

export type TrayPhase = 'idle' | 'working' | 'alert' | 'snoozed' | 'exercising' | 'back';

export interface TrayLabels {
  show: string;
  start: string;
  stop: string;
  breakNow: string;
  snooze: string;
  quit: string;
}

export interface TrayItems {
  start: boolean;
  stop: boolean;
  breakNow: boolean;
  snooze: boolean;
}

/** What the status icon's menu shows. */
export interface TrayMenu {
  status: string;
  phase: TrayPhase;
  labels: TrayLabels;
  items: TrayItems;
}

/** Posted by the host the first time closing the window hides it where no status icon can bring it back. */
export interface HiddenNotice {
  title: string;
  body: string;
}

export type CompanionBridge = Pick<BridgeModule, 'invoke' | 'Channel'>;

export interface CompanionHandlers {
  onTrayCommand(command: TrayCommand): void;
  onSessionEvent(event: SessionEvent): void;
}

export interface Companion {
  setMenu(menu: TrayMenu): void;
  /** Resolves with whether a status icon host is on the session bus; false when the host could not be asked. */
  configureTray(keepRunning: boolean, hiddenNotice?: HiddenNotice): Promise<boolean>;
  configureSession(watchAway: boolean): void;
  /** Whether the start-at-login file exists; rejects with the host's reason. */
  autostartEnabled(): Promise<boolean>;
  /** Writes or removes the start-at-login file; rejects with the host's reason. */
  setAutostart(enabled: boolean): Promise<boolean>;
  /** Closes both channels; later calls do nothing. */
  dispose(): void;
}

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

const isOneOf = <T>(value: unknown, allowed: readonly T[]): value is T => (allowed as readonly unknown[]).includes(value);

/** The tray menu's command in a channel message, or null for anything else. */
export function trayCommandFrom(message: unknown): TrayCommand | null {
  return isObject(message) && isOneOf(message.command, TRAY_COMMANDS) ? message.command : null;
}

/** The session event in a channel message, or null for anything malformed. */
export function sessionEventFrom(message: unknown): SessionEvent | null {
  if (!isObject(message)) return null;
  switch (message.kind) {
    case 'wake':
      return { kind: 'wake' };
    case 'away':
      if (message.away === true) return { kind: 'away', away: true };
      if (message.away === false && typeof message.awayMs === 'number' && Number.isFinite(message.awayMs) && message.awayMs >= 0) {
        return { kind: 'away', away: false, awayMs: message.awayMs };
      }
      return null;
    case 'reminder':
      return isOneOf(message.action, REMINDER_ACTIONS) ? { kind: 'reminder', action: message.action } : null;
    default:
      return null;
  }
}

const enabledFrom = (answer: unknown): boolean => {
  if (isObject(answer) && typeof answer.enabled === 'boolean') return answer.enabled;
  throw new Error('The host gave no start-at-login state.');
};

const ignore = () => {};

/**
 * Starts listening on the tray and session channels. Commands sent before the
 * bridge module has loaded wait for it; failures of fire-and-forget calls are
 * dropped, as the host reports them on its own standard error.
 */
export function connectCompanion(loadBridge: () => Promise<CompanionBridge>, handlers: CompanionHandlers): Companion {
  let disposed = false;
  const channels: { close(): void }[] = [];

  const bridge = loadBridge().then((module) => {
    if (disposed) return module;
    const tray = new module.Channel((message) => {
      const command = trayCommandFrom(message);
      if (command && !disposed) handlers.onTrayCommand(command);
    });
    const session = new module.Channel((message) => {
      const event = sessionEventFrom(message);
      if (event && !disposed) handlers.onSessionEvent(event);
    });
    channels.push(tray, session);
    module.invoke('plugin:tray|listen', { channel: tray }).catch(ignore);
    module.invoke('plugin:session|listen', { channel: session }).catch(ignore);
    return module;
  });
  bridge.catch(ignore);

  const call = (cmd: string, args?: Record<string, unknown>): Promise<unknown> =>
    bridge.then((module) => module.invoke(cmd, args));

  return {
    setMenu: (menu) => {
      if (!disposed) call('plugin:tray|set_menu', { ...menu }).catch(ignore);
    },
    configureTray: (keepRunning, hiddenNotice) =>
      call('plugin:tray|configure', hiddenNotice ? { keepRunning, hiddenNotice: { ...hiddenNotice } } : { keepRunning }).then(
        (answer) => isObject(answer) && answer.statusIconHost === true,
        () => false,
      ),
    configureSession: (watchAway) => {
      if (!disposed) call('plugin:session|configure', { watchAway }).catch(ignore);
    },
    autostartEnabled: () => call('plugin:autostart|get').then(enabledFrom),
    setAutostart: (enabled) => call('plugin:autostart|set', { enabled }).then(enabledFrom),
    dispose: () => {
      disposed = true;
      for (const channel of channels.splice(0)) channel.close();
    },
  };
}
