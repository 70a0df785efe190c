// Stands in for the shell's window.__snapmenderInvoke: records each call as the shell would
// encode it (JSON text of args ?? {}) and lets a test answer or hold each call.
import { vi } from "vitest";

export interface RecordedCall {
  command: string;
  args: unknown; // the decoded JSON the shell would send
  json: string;
  resolve: (value: unknown) => void;
  reject: (reason: unknown) => void;
}

export type Handler = (command: string, args: Record<string, unknown>) => unknown;

export function installFakeBridge(handler?: Handler) {
  const calls: RecordedCall[] = [];
  const invoke = vi.fn((command: string, args?: Record<string, unknown>) => {
    const json = JSON.stringify(args ?? {});
    return new Promise<unknown>((resolve, reject) => {
      const call: RecordedCall = { command, args: JSON.parse(json), json, resolve, reject };
      calls.push(call);
      if (handler) {
        try {
          const answer = handler(command, JSON.parse(json));
          if (answer !== HOLD) Promise.resolve(answer).then(resolve, reject);
        } catch (error) {
          reject(error);
        }
      }
    });
  });
  window.__snapmenderInvoke = invoke;
  return { calls, invoke };
}

/** Returned by a handler to leave the call pending until the test answers it. */
export const HOLD = Symbol("hold");

export const flush = () => new Promise<void>((r) => setTimeout(r, 0));
