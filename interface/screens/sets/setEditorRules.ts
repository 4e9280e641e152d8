// The set editor's rules: what it opens with, how the draft becomes a row,
// when the set may be saved, and the record that a save hands over.
import type { CatalogExercise, MuscleSpec } from '../../catalog/model';
import { perBreakOf, type ExerciseSet, type SetColor, type SetEntry, type UserExercise } from '../../store/records';
import { setColorOf } from '../../store/setColors';
import type { PickedExercise } from '../catalog/browserList';

export type SetEditorMode = 'create' | 'edit' | 'copy';

/** Longest typed input, in characters. */
export const SET_TEXT_LIMITS = Object.freeze({ name: 60, description: 240, entryName: 60, entryDescription: 240 });

/** The exercise being added below the list, possibly picked from the catalog. */
export interface SetDraft {
  name: string;
  description: string;
  muscles?: MuscleSpec;
  catalogId?: string;
  userExerciseId?: string;
}

export const EMPTY_DRAFT: SetDraft = Object.freeze({ name: '', description: '' });

export interface SetFields {
  name: string;
  description: string;
  color: SetColor;
  perBreak: number;
  entries: SetEntry[];
}

/** A fresh editor: the initial set's values, or an empty orange set with one exercise per break. */
export function initialSetFields(initial: ExerciseSet | null): SetFields {
  return {
    name: initial?.name ?? '',
    description: initial?.description ?? '',
    color: setColorOf(initial ?? {}),
    perBreak: initial ? perBreakOf(initial) : 1,
    entries: initial ? initial.exercises.map((entry) => ({ ...entry })) : [],
  };
}

/** Typing the draft's name; emptying it also forgets a pick from the catalog. */
export function draftWithName(draft: SetDraft, name: string): SetDraft {
  return name.trim() === '' ? { name, description: draft.description } : { ...draft, name };
}

/** An exercise taken from the catalog as the new draft, replacing whatever was there. */
export function draftFromPick(picked: PickedExercise): SetDraft {
  return { name: picked.name, description: picked.description, ...optionalLinks(picked) };
}

function optionalLinks(source: Pick<SetEntry, 'muscles' | 'catalogId' | 'userExerciseId'>) {
  return {
    ...(source.muscles !== undefined ? { muscles: source.muscles } : {}),
    ...(source.catalogId !== undefined ? { catalogId: source.catalogId } : {}),
    ...(source.userExerciseId !== undefined ? { userExerciseId: source.userExerciseId } : {}),
  };
}

/** The draft as a new row, or null while its name is empty. */
export function entryFromDraft(draft: SetDraft, id: string): SetEntry | null {
  const name = draft.name.trim();
  if (name === '') return null;
  return { id, name, description: draft.description.trim(), ...optionalLinks(draft) };
}

function trimmedEntry(entry: SetEntry): SetEntry {
  return { ...entry, name: entry.name.trim(), description: entry.description.trim() };
}

/** Every row trimmed, then the draft when it has a name: a filled-in draft need not be added first. */
export function entriesToSave(entries: readonly SetEntry[], draft: SetDraft, newEntryId: () => string): SetEntry[] {
  const fromDraft = draft.name.trim() === '' ? null : entryFromDraft(draft, newEntryId());
  return [...entries.map(trimmedEntry), ...(fromDraft ? [fromDraft] : [])];
}

/** A name, at least one exercise counting the draft, and no row left nameless in place. */
export function canSaveSet(fields: SetFields, draft: SetDraft, editingId: string | null): boolean {
  const hasExercise = fields.entries.length > 0 || draft.name.trim() !== '';
  const editedRow = fields.entries.find((entry) => entry.id === editingId);
  return fields.name.trim() !== '' && hasExercise && (!editedRow || editedRow.name.trim() !== '');
}

export interface SavedSetInput {
  mode: SetEditorMode;
  initial: ExerciseSet | null;
  fields: SetFields;
  draft: SetDraft;
  /** ISO time of the save. */
  now: string;
  newSetId: () => string;
  newEntryId: () => string;
}

export function savedSet({ mode, initial, fields, draft, now, newSetId, newEntryId }: SavedSetInput): ExerciseSet {
  const editing = mode === 'edit' && initial ? initial : null;
  return {
    id: editing ? editing.id : newSetId(),
    name: fields.name.trim(),
    description: fields.description.trim(),
    color: fields.color,
    perBreak: fields.perBreak,
    exercises: entriesToSave(fields.entries, draft, newEntryId),
    createdAt: editing ? editing.createdAt : now,
    updatedAt: now,
  };
}

/** Classes of the entry list: blocks of k rows are shown when k is above 1. */
export function entryListClass(perBreak: number): string {
  return perBreak > 1 ? `draft-list in-blocks blocks-${perBreak}` : 'draft-list';
}

/** What a row's edit button opens, first match wins. */
export type RowEditTarget =
  | { kind: 'own'; exercise: UserExercise }
  | { kind: 'catalog'; exercise: CatalogExercise }
  | { kind: 'inPlace' };

export function rowEditTarget(
  entry: SetEntry,
  userExercises: readonly UserExercise[],
  findCatalog: (id: string) => CatalogExercise | undefined,
): RowEditTarget {
  const own = entry.userExerciseId ? userExercises.find((exercise) => exercise.id === entry.userExerciseId) : undefined;
  if (own) return { kind: 'own', exercise: own };
  const builtIn = entry.catalogId ? findCatalog(entry.catalogId) : undefined;
  if (builtIn) return { kind: 'catalog', exercise: builtIn };
  return { kind: 'inPlace' };
}

/** A row after the exercise editor saved it: the saved exercise's texts and muscles, linked to it alone. */
export function entryFromUserExercise(rowId: string, exercise: UserExercise): SetEntry {
  return {
    id: rowId,
    name: exercise.text.name,
    description: exercise.text.short,
    muscles: exercise.muscles,
    userExerciseId: exercise.id,
  };
}

/** A row whose user exercise was deleted keeps its own copies of the texts. */
export function entryWithoutUserExercise(entry: SetEntry): SetEntry {
  const { userExerciseId: _dropped, ...rest } = entry;
  return rest;
}

/** Whether closing now would lose anything typed: the fields differ from the opening ones, or a draft is begun. */
export function isSetChanged(fields: SetFields, opening: SetFields, draft: SetDraft): boolean {
  return JSON.stringify(fields) !== JSON.stringify(opening) || draft.name.trim() !== '' || draft.description.trim() !== '';
}
