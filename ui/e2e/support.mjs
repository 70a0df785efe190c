// Page-level helpers on top of the shared browser-test harness: fixtures made with ImageMagick,
// polling until the page shows what a test waits for, and the pair list as text.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { recordedCalls } from "../../tests/e2e/harness.mjs";

export const WORK = process.env.SNAPMENDER_WORKDIR ?? ".";

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** A fresh, empty folder under the work folder. */
export function freshDir(name) {
  const dir = join(WORK, name);
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  return dir;
}

/** An image made by ImageMagick; the format follows the extension. */
export function makeImage(path, width = 96, height = 64, fill = "gradient:orange-purple") {
  execFileSync("convert", ["-size", `${width}x${height}`, fill, path]);
  return path;
}

export function imageSize(path) {
  return execFileSync("identify", ["-format", "%m %w %h", path], { encoding: "utf8" }).trim();
}

/** Polls `fn` until its value deep-equals `expected` (or, without one, is truthy). */
export async function eventually(fn, expected, what = "the page", ms = 20000) {
  const end = Date.now() + ms;
  let last;
  for (;;) {
    try {
      last = await fn();
      if (expected === undefined ? last : isDeepEqual(last, expected)) return last;
    } catch (e) {
      last = e;
    }
    if (Date.now() > end) {
      assert.deepEqual(last, expected, `timed out waiting for ${what}`);
      return last;
    }
    await sleep(100);
  }
}

function isDeepEqual(a, b) {
  try {
    assert.deepEqual(a, b);
    return true;
  } catch {
    return false;
  }
}

export const rows = (page) => page.locator("aside button.group");

/** [name, status text] of every row of the pair list. */
export const rowTexts = (page) =>
  rows(page).evaluateAll((els) =>
    els.map((e) => [e.querySelector(".truncate").textContent, e.querySelector(".truncate + div").textContent]),
  );

export const selectedRow = (page) =>
  rows(page).evaluateAll((els) => els.findIndex((e) => e.className.includes("bg-primary/8")));

/** Bridge calls recorded by the server after the first `from`, optionally of one command. */
export async function callsSince(control, from, command) {
  const all = (await recordedCalls(control)).slice(from);
  return command ? all.filter((c) => c.command === command) : all;
}

export const callCount = async (control) => (await recordedCalls(control)).length;

/** Waits until a dialog of the given kind is open and waiting for its answer. */
export const dialogOpen = (control, controlFn, kind = "open") =>
  eventually(async () => (await controlFn(control, { op: "pending_dialogs" })).some((d) => d.kind === kind),
    true, `a pending ${kind} dialog`);

export const isDark = (page) => page.evaluate(() => document.documentElement.classList.contains("dark"));
