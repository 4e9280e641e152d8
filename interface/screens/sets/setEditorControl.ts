// How the main screen answers the set chooser's create, edit and copy, and the
// set editor's save and delete.
import { useRef, useState } from 'preact/hooks';
import { PRESET_IDS } from '../../catalog/presets';
import { localStore } from '../../store/localStore';
import type { ExerciseSet } from '../../store/records';
import { copyOfGroup, type CopyDeps } from './setCopy';
import type { SetEditorMode } from './setEditorRules';

/** The group chosen when the current set is deleted. */
export const FALLBACK_GROUP_ID = PRESET_IDS[0];

/** An open editor: its mode and the set it opens with. */
export type SetEditorRequest = { mode: 'create'; initial: null } | { mode: Exclude<SetEditorMode, 'create'>; initial: ExerciseSet };

/** The editor is made afresh whenever this changes. */
export function setEditorKey(request: SetEditorRequest): string {
  return `${request.mode}:${request.initial?.id ?? ''}`;
}

/** After a save: a set that is not the current group becomes it; the current one keeps its place by its ids. */
export type AfterSetSaved = { kind: 'choose'; groupId: string } | { kind: 'currentChanged'; set: ExerciseSet };

export function afterSetSaved(saved: ExerciseSet, currentGroup: string): AfterSetSaved {
  return saved.id === currentGroup ? { kind: 'currentChanged', set: saved } : { kind: 'choose', groupId: saved.id };
}

/** After a delete: the group to choose, or null when another set was deleted. */
export function groupAfterSetDeleted(deletedId: string, currentGroup: string): string | null {
  return deletedId === currentGroup ? FALLBACK_GROUP_ID : null;
}

export interface SetStoreOps {
  upsertSet: (set: ExerciseSet) => readonly ExerciseSet[];
  deleteSet: (id: string) => readonly ExerciseSet[];
}

export interface SetEditorControlDeps {
  sets: readonly ExerciseSet[];
  currentGroup: string;
  /** Takes the list the store returns as the custom sets. */
  onSetsChange: (sets: readonly ExerciseSet[]) => void;
  /** Choosing a group as the set chooser does: the setting and the position in the list. */
  chooseGroup: (id: string) => void;
  /** The current group was saved: keep the current exercise where its entry id survives. */
  onCurrentSetSaved: (set: ExerciseSet) => void;
  store?: SetStoreOps;
  copy?: CopyDeps;
}

export interface SetEditorControl {
  request: SetEditorRequest | null;
  openCreate: () => void;
  /** Does nothing for an id that is not an own set. */
  openEdit: (id: string) => void;
  /** Does nothing for an id that is neither an own set nor a preset. */
  openCopy: (id: string) => void;
  close: () => void;
  save: (set: ExerciseSet) => void;
  /** Deletes the set being edited. */
  remove: () => void;
}

export function useSetEditorControl(deps: SetEditorControlDeps): SetEditorControl {
  const [request, setRequest] = useState<SetEditorRequest | null>(null);
  const latest = useRef(deps);
  latest.current = deps;
  const store = () => latest.current.store ?? localStore;

  return {
    request,
    openCreate: () => setRequest({ mode: 'create', initial: null }),
    openEdit: (id) => {
      const set = latest.current.sets.find((candidate) => candidate.id === id);
      if (set) setRequest({ mode: 'edit', initial: set });
    },
    openCopy: (id) => {
      const copy = copyOfGroup(id, latest.current.sets, latest.current.copy);
      if (copy) setRequest({ mode: 'copy', initial: copy });
    },
    close: () => setRequest(null),
    save: (set) => {
      const { onSetsChange, chooseGroup, onCurrentSetSaved, currentGroup } = latest.current;
      onSetsChange(store().upsertSet(set));
      setRequest(null);
      const next = afterSetSaved(set, currentGroup);
      if (next.kind === 'choose') chooseGroup(next.groupId);
      else onCurrentSetSaved(next.set);
    },
    remove: () => {
      if (request?.mode !== 'edit') return;
      const { onSetsChange, chooseGroup, currentGroup } = latest.current;
      const { id } = request.initial;
      onSetsChange(store().deleteSet(id));
      setRequest(null);
      const group = groupAfterSetDeleted(id, currentGroup);
      if (group) chooseGroup(group);
    },
  };
}
