// The desktop's quiet for the main screen: on the desktop host the host's
// reports reach the break cycle, watched only while the setting is on; the
// reason a break waits is drawn under the countdown.
import { useEffect, useState } from 'preact/hooks';
import { hostKind as detectedHostKind, loadBridge as loadHostBridge, type HostKind } from '../host';
import { connectQuiet, type QuietBridge } from '../host/quiet';
import type { QuietHold } from './quietHold';
import { NOT_QUIET, type QuietReason } from './quietRule';

export interface UseQuietOptions {
  quiet: QuietHold;
  /** The setting: a break waits while full screen or in do-not-disturb. */
  watch: boolean;
  hostKind?: HostKind;
  loadBridge?: () => Promise<QuietBridge>;
}

/** Why the break waits now, or null. */
export function useQuiet({ quiet, watch, hostKind, loadBridge = loadHostBridge }: UseQuietOptions): QuietReason | null {
  const [source] = useState(() => ((hostKind ?? detectedHostKind()) === 'desktop' ? connectQuiet(loadBridge, quiet.report) : null));
  const [waitingFor, setWaitingFor] = useState(quiet.waitingFor);

  useEffect(() => quiet.subscribe(() => setWaitingFor(quiet.waitingFor())), [quiet]);
  useEffect(() => () => source?.dispose(), [source]);
  useEffect(() => {
    source?.configure(watch);
    // A host that stops watching sends nothing more; what it said last no longer holds.
    if (!watch) quiet.report(NOT_QUIET);
  }, [source, watch]);

  return waitingFor;
}
