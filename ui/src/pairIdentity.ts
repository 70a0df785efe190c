import type { PhotoPair } from "./types";

// Pair records are immutable: choosing a photo replaces a record with a new one. Late async
// answers (a dialog, a generation) must land on the pair they were started for, wherever it
// stands now, so each replacement is remembered as old record -> new record.
const successors = new WeakMap<PhotoPair, PhotoPair>();

export function recordReplacement(previous: PhotoPair, next: PhotoPair): void {
  if (previous !== next) successors.set(previous, next);
}

/** The record that now stands for the given one (itself when it was never replaced). */
export function latestRecord(pair: PhotoPair): PhotoPair {
  let current = pair;
  // Every replacement makes a fresh object, so the chain cannot loop.
  for (let next = successors.get(current); next; next = successors.get(current)) current = next;
  return current;
}

/** Position of the pair (following replacements) in the list, or -1 when it was removed. */
export function currentIndexOf(pairs: readonly PhotoPair[], pair: PhotoPair): number {
  return pairs.indexOf(latestRecord(pair));
}
