import { useSyncExternalStore } from "react";

type Listener<S> = (state: S, previous: S) => void;
type Partial<S> = { [K in keyof S]?: S[K] };
type SetState<S> = (partial: Partial<S> | S | ((state: S) => Partial<S> | S)) => void;
type GetState<S> = () => S;

export interface StoreHook<S> {
  (): S;
  <T>(selector: (state: S) => T): T;
  getState: GetState<S>;
  setState: SetState<S>;
  subscribe: (listener: Listener<S>) => () => void;
}

/**
 * A minimal external store: one immutable state object, a shallow-merging write, listeners in
 * subscription order, and a hook over useSyncExternalStore that re-renders on identity change of
 * the selected value.
 */
export function createStore<S extends object>(
  creator: (set: SetState<S>, get: GetState<S>) => S,
): StoreHook<S> {
  const listeners = new Set<Listener<S>>();
  let state: S;

  const getState: GetState<S> = () => state;
  const setState: SetState<S> = (partialOrUpdate) => {
    const partial =
      typeof partialOrUpdate === "function"
        ? (partialOrUpdate as (s: S) => Partial<S> | S)(state)
        : partialOrUpdate;
    if (Object.is(partial, state)) return;
    const previous = state;
    state = Object.assign({}, state, partial);
    for (const listener of listeners) listener(state, previous);
  };
  const subscribe = (listener: Listener<S>) => {
    listeners.add(listener);
    return () => {
      listeners.delete(listener);
    };
  };

  state = creator(setState, getState);

  function useStore<T>(selector?: (s: S) => T): T | S {
    const snapshot = () => (selector ? selector(state) : state);
    return useSyncExternalStore(subscribe, snapshot, snapshot);
  }

  return Object.assign(useStore, { getState, setState, subscribe }) as StoreHook<S>;
}
