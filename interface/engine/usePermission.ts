// The main screen's notification permission: the state now, every answer of
// the watch, and asking for it.
import { useCallback, useEffect, useState } from 'preact/hooks';
import { reminders as defaultReminders, type PermissionState, type Reminders } from './reminders';

export interface PermissionHandle {
  state: PermissionState;
  /** Asks (Start and the banner's button); the answer becomes the state. A failed ask leaves the state as it was. */
  request: () => Promise<PermissionState>;
}

export function usePermission(reminders: Reminders = defaultReminders()): PermissionHandle {
  const [state, setState] = useState(() => reminders.getPermissionState());
  useEffect(() => reminders.watchPermission(setState), [reminders]);
  const request = useCallback(
    () =>
      reminders.requestPermission().then(
        (answer) => {
          setState(answer);
          return answer;
        },
        () => reminders.getPermissionState(),
      ),
    [reminders],
  );
  return { state, request };
}
