// The real GTK file choosers in the window, driven with xdotool under Xvfb.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { control, startBinary } from "./harness.mjs";

const WORK = join(process.env.SNAPMENDER_WORKDIR ?? ".", "dialogs");
let app;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const run = (cmd, args) => execFileSync(cmd, args, { encoding: "utf8" });
const evaluate = (script) => control(app.control, { op: "eval", script });
async function until(fn, what, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await fn().catch(() => undefined);
    if (v) return v;
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await sleep(200);
  }
}

// Starts a dialog call in the page without waiting; its answer lands in window.__answer.
const startCall = (command, args) => evaluate(`
  window.__answer = undefined;
  window.__snapmenderInvoke(${JSON.stringify(command)}, ${JSON.stringify(args)})
    .then((v) => { window.__answer = { ok: v }; }, (e) => { window.__answer = { error: String(e) }; });
  return true;`);
const answer = () => until(() => evaluate(`return window.__answer ?? null`), "the dialog's answer");

// The chooser is modal and takes the focus; keys typed while it still builds its views are lost,
// so the test waits for it to be the active window and then gives it time.
const active = () => run("xdotool", ["getactivewindow"]).trim();
async function chooser(prev) {
  await until(async () => active() !== prev, "the chooser to take the focus");
  await sleep(3000);
}

before(async () => {
  mkdirSync(WORK, { recursive: true });
  app = await startBinary(["--test-control", "--native-dialogs"], { waitFor: ["control"] });
  await until(() => evaluate(`return document.readyState === "complete" && !!document.querySelector("header")`), "the page");
  await sleep(2000);
});

after(async () => {
  // A program that ended on its own crashed: show why.
  if (app && (app.proc.exitCode !== null || app.proc.signalCode !== null)) console.error(app.stderr());
  await app?.stop();
});

test("the open chooser returns the typed file, which then reads although it lies outside the scope", async () => {
  const photo = join(WORK, "PHOTO.JPG");
  writeFileSync(photo, Buffer.from([0xff, 0xd8, 0xff, 0xd9]));
  assert.equal(await evaluate(`
    return window.__snapmenderInvoke("plugin:fs|read_file", { path: ${JSON.stringify(photo)} }).then(() => "read", (e) => e);`),
    `forbidden path: ${photo}`);
  const prev = active();
  await startCall("plugin:dialog|open", { options: { multiple: false, filters: [{ name: "Images", extensions: ["jpg", "png"] }] } });
  await chooser(prev);
  run("xdotool", ["key", "ctrl+l"]);
  run("xdotool", ["type", "--delay", "20", photo]);
  await sleep(2000);  // the location bar completes asynchronously
  run("xdotool", ["key", "Return"]);
  assert.deepEqual(await answer(), { ok: photo });
  const bytes = await evaluate(`
    const b = await window.__snapmenderInvoke("plugin:fs|read_file", { path: ${JSON.stringify(photo)} });
    return Array.from(new Uint8Array(b));`);
  assert.deepEqual(bytes, [0xff, 0xd8, 0xff, 0xd9]);
});

test("the save chooser opens in defaultPath and a cancelled chooser answers null", async () => {
  let prev = active();
  await startCall("plugin:dialog|save", { options: { defaultPath: WORK, filters: [{ name: "JPEG", extensions: ["jpg"] }] } });
  await chooser(prev);
  run("xdotool", ["key", "ctrl+a"]);
  run("xdotool", ["type", "--delay", "20", "final.jpg"]);
  await sleep(2000);
  run("xdotool", ["key", "Return"]);
  assert.deepEqual(await answer(), { ok: join(WORK, "final.jpg") });
  prev = active();
  await startCall("plugin:dialog|open", { options: {} });
  await chooser(prev);
  run("xdotool", ["key", "Escape"]);
  assert.deepEqual(await answer(), { ok: null });
});
