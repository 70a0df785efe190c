// The real GTK + WebKitGTK window under Xvfb with openbox (run through shell/tests/with-display.sh).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { HAS_CORE, CORPUS, NO_CORPUS, SCREENSHOTS, answerDialog, control, recordedCalls, startBinary } from "./harness.mjs";

const WORK = process.env.SNAPMENDER_WORKDIR ?? ".";
let app;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const run = (cmd, args) => execFileSync(cmd, args, { encoding: "utf8" });
// Runs an async function body in the page; resolves with its JSON result.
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

function windowId() {
  const ids = run("xdotool", ["search", "--onlyvisible", "--name", "^Snapmender$"]).trim().split("\n");
  assert.equal(ids.length, 1, "exactly one window");
  return ids[0];
}

function geometry(id) {
  const info = run("xwininfo", ["-id", id]);
  return [Number(info.match(/Width: (\d+)/)[1]), Number(info.match(/Height: (\d+)/)[1])];
}

// Calls the installed shim in the page; {ok}, {bytes: n, sha256}, or {error, type}.
const invoke = (command, args) => evaluate(`
  try {
    const v = await window.__snapmenderInvoke(${JSON.stringify(command)}, ${JSON.stringify(args)});
    return { ok: v };
  } catch (e) {
    return { error: e, type: typeof e };
  }`);

before(async () => {
  app = await startBinary(["--test-control"], { waitFor: ["control"] });
  await until(() => evaluate(`return document.querySelector("header")?.textContent?.includes("Snapmender")`),
    "the page's header");
});

after(async () => {
  if (!app) return;
  const socketDir = join(app.control, "..");
  assert.deepEqual(await app.stop(), { code: 0, signal: null }, "the window closes cleanly on SIGTERM");
  assert.equal(existsSync(socketDir), false, "the control folder is removed");
});

test("one window with the page's header and empty state at 1024x720, no smaller than 800x600", async () => {
  const empty = await evaluate(`return [...document.querySelectorAll("button")].map((b) => b.textContent.trim())`);
  assert.ok(empty.includes("Add Photos"), JSON.stringify(empty));
  mkdirSync(SCREENSHOTS, { recursive: true });
  run("import", ["-window", "root", join(SCREENSHOTS, "window-start.png")]);
  const id = windowId();
  assert.deepEqual(geometry(id), [1024, 720]);
  run("xdotool", ["windowsize", id, "700", "500"]);
  await until(async () => geometry(id)[0] !== 1024, "the resize");
  assert.deepEqual(geometry(id), [800, 600]);
  assert.deepEqual(await recordedCalls(app.control), [], "the page makes no native call at start-up");
  assert.equal(await evaluate(`return location.href`), "snapmender://localhost/index.html");
  assert.equal(await evaluate(`return document.title`), "Snapmender");
});

test("the bridge rejects with plain strings and refuses paths out of reach", async () => {
  assert.deepEqual(await invoke("plugin:fs|remove", { path: "/tmp/x" }),
    { error: "Command plugin:fs|remove not allowed by ACL", type: "string" });
  assert.deepEqual(await invoke("plugin:fs|read_file", { path: "/etc/passwd" }),
    { error: "forbidden path: /etc/passwd", type: "string" });
  assert.deepEqual(await invoke("nope", {}), { error: "Command nope not found", type: "string" });
  await invoke("plugin:fs|exists", { path: "/etc/hostname", gone: undefined, kept: null });
  assert.deepEqual((await recordedCalls(app.control)).at(-1),
    { command: "plugin:fs|exists", args: { path: "/etc/hostname", kept: null } });
});

test("a JPEG of a few MB chosen through a dialog reaches the page byte-identical", async () => {
  mkdirSync(WORK, { recursive: true });
  const photo = join(WORK, "window-big.jpg");
  run("convert", ["-size", "2200x1600", "xc:gray", "+noise", "Random", "-quality", "97", photo]);
  const size = statSync(photo).size;
  assert.ok(size > 2_000_000, `fixture is ${size} bytes`);
  const expected = createHash("sha256").update(readFileSync(photo)).digest("hex");
  await answerDialog(app.control, photo);
  const got = await evaluate(`
    const path = await window.__snapmenderInvoke("plugin:dialog|open", { options: { multiple: false } });
    const buf = await window.__snapmenderInvoke("plugin:fs|read_file", { path });
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", buf));
    return { path, isBuffer: buf instanceof ArrayBuffer, size: buf.byteLength,
             sha256: [...digest].map((b) => b.toString(16).padStart(2, "0")).join("") };`);
  assert.deepEqual(got, { path: photo, isBuffer: true, size, sha256: expected });
  // The ticket was single-use; an unknown one is refused.
  assert.equal(await evaluate(`return fetch("snapmender://localhost/__ticket/0").then(() => "served", () => "refused")`),
    "refused");
});

test("navigation away from our scheme and new windows are refused", async () => {
  await evaluate(`location.href = "https://example.com/"; return true`);
  await sleep(500);
  assert.equal(await evaluate(`return location.href`), "snapmender://localhost/index.html");
  assert.equal(await evaluate(`return window.open("https://example.com/") === null`), true);
  windowId();
});

test("read_metadata keeps the record's member order", { skip: (!HAS_CORE && "built without the application core") || NO_CORPUS }, async () => {
  const photo = join(CORPUS, "camera-samples/jpg/Canon_40D.jpg");
  // The page reaches a file once a dialog returned it. The keys are read in the page: the
  // evaluation's own way back does not keep member order.
  await answerDialog(app.control, [photo]);
  const r = await evaluate(`
    await window.__snapmenderInvoke("plugin:dialog|open", { options: {} });
    const m = await window.__snapmenderInvoke("read_metadata", { path: ${JSON.stringify(photo)} });
    return { keys: Object.keys(m), make: m.camera && m.camera.make };`);
  assert.deepEqual(r, {
    keys: ["camera", "lens", "exposure", "gps", "datetime", "copyright", "iccProfile", "rawFields", "xmpOnly"],
    make: "Canon",
  });
});

// Presses the button (or the element inside one) whose text is exactly `text`.
const press = (text) => evaluate(`
  const all = [...document.querySelectorAll("button")];
  const b = all.find((x) => x.textContent.trim() === ${JSON.stringify(text)});
  if (!b) return false;
  b.click();
  return true;`);
const pageText = () => evaluate(`return document.body.innerText`);

test("scripted dialogs add an original and its edited copy; generating writes the final JPEG",
  { skip: (!HAS_CORE && "built without the application core") || NO_CORPUS }, async () => {
    const original = join(CORPUS, "camera-samples/jpg/Canon_40D.jpg");
    const dir = join(WORK, "window-pair");
    mkdirSync(dir, { recursive: true });
    const edited = join(dir, "edited.png");
    run("convert", ["-size", "640x480", "gradient:navy-orange", edited]);
    const final = join(dir, "edited_final.jpg");
    execFileSync("rm", ["-f", final]);

    await answerDialog(app.control, [original]);
    assert.equal(await press("Add Photos"), true);
    await until(async () => (await pageText()).includes("Canon_40D.jpg"), "the pair in the list");
    await answerDialog(app.control, edited);
    await until(() => press("Select AI-edited photo"), "the AI-edit chooser");
    await until(async () => (await pageText()).includes("edited.png"), "the edited copy in the pair");
    await until(() => press("Generate JPEG"), "the generate button");
    await until(async () => { try { return statSync(final).size > 0; } catch { return false; } }, "the final JPEG");
    await until(async () => (await pageText()).includes("Done"), "the pair's done mark");
    mkdirSync(SCREENSHOTS, { recursive: true });
    run("import", ["-window", "root", join(SCREENSHOTS, "window-generated.png")]);

    const out = readFileSync(final);
    assert.equal(out.readUInt16BE(0), 0xffd8, "a JPEG");
    assert.ok(out.includes(Buffer.from("Exif\0\0")), "carries the original's EXIF block");
    assert.match(run("identify", ["-format", "%wx%h", final]), /^640x480$/);
    const calls = (await recordedCalls(app.control)).map((c) => c.command);
    for (const c of ["plugin:dialog|open", "read_metadata", "plugin:fs|read_file", "get_default_output_path", "generate_jpeg"])
      assert.ok(calls.includes(c), `${c} in ${calls}`);
  });

// Form controls follow the page's theme: in the dark theme the Quality drop-down is dark with
// light text, and so is its open list (drawn outside the page).
test("dark theme: the Quality drop-down and its open list are dark with light text",
  { skip: (!HAS_CORE && "built without the application core") || NO_CORPUS }, async () => {
    await until(() => press("Settings"), "the settings button");
    await until(() => press("Dark"), "the Dark button");
    await until(() => evaluate(`return document.documentElement.classList.contains("dark")`), "the dark theme");
    await until(() => press("Snapmender"), "the workspace");
    const rect = await until(() => evaluate(`
      const s = document.querySelector("select");
      if (!s) return false;
      const r = s.getBoundingClientRect();
      return [r.x, r.y, r.width, r.height].map(Math.round);`), "the Quality drop-down");
    const info = run("xwininfo", ["-id", windowId()]);
    const left = Number(info.match(/Absolute upper-left X: +(-?\d+)/)[1]) + rect[0];
    const top = Number(info.match(/Absolute upper-left Y: +(-?\d+)/)[1]) + rect[1];
    mkdirSync(SCREENSHOTS, { recursive: true });
    const closed = join(SCREENSHOTS, "window-dark-quality-closed.png");
    const open = join(SCREENSHOTS, "window-dark-quality-open.png");
    const grey = (file, area) => run("convert", [file, "-crop", area, "+repage", "-colorspace", "Gray",
      "-format", "%[fx:mean] %[fx:minima] %[fx:maxima]", "info:"]).trim().split(" ").map(Number);
    await sleep(300);
    run("import", ["-window", "root", closed]);
    const [mean, , brightest] = grey(closed, `${rect[2] - 4}x${rect[3] - 4}+${left + 2}+${top + 2}`);
    assert.ok(mean < 0.4, `the drop-down is dark (mean ${mean})`);
    assert.ok(brightest > 0.75, `its text is light (brightest ${brightest})`);

    run("xdotool", ["mousemove", String(left + rect[2] / 2), String(top + rect[3] / 2), "click", "1"]);
    try {
      // The open list is where the two screenshots differ.
      const area = await until(async () => {
        run("import", ["-window", "root", open]);
        const box = run("convert", [closed, open, "-compose", "difference", "-composite", "-colorspace", "Gray",
          "-threshold", "8%", "-format", "%@", "info:"]).trim();
        const [, w, h] = box.match(/^(\d+)x(\d+)/) ?? [];
        return Number(w) > 40 && Number(h) > 40 && box;
      }, "the open list", 10000);
      const [listMean, darkest, lightest] = grey(open, area);
      assert.ok(listMean < 0.4, `the open list is dark (mean ${listMean} in ${area})`);
      assert.ok(lightest - darkest > 0.6, `the list's text stands out (${darkest} to ${lightest} in ${area})`);
    } catch (e) {
      run("xdotool", ["key", "Escape"]);
      throw e;
    }
    // Choosing from the shell's list sets the page's value.
    const before = await evaluate(`return document.querySelector("select").selectedIndex`);
    const last = await evaluate(`return document.querySelector("select").options.length - 1`);
    run("xdotool", ["key", before === last ? "Up" : "Down", "Return"]);
    await until(async () => (await evaluate(`return document.querySelector("select").selectedIndex`)) !== before,
      "the chosen quality");
  });

// Replies to calls still in flight when the window closes are dropped on the way to the page:
// nothing answers them from a worker thread while the main thread tears the window down.
test("closing with calls held and a dialog pending ends cleanly and removes the control folder", async () => {
  const other = await startBinary(["--test-control"], { waitFor: ["control"] });
  try {
    const ask = (script) => control(other.control, { op: "eval", script });
    await until(() => ask(`return !!document.querySelector("header")`), "the second window's page");
    await control(other.control, { op: "hold", command: "plugin:fs|exists" });
    await ask(`
      window.__snapmenderInvoke("plugin:dialog|open", { options: {} });
      for (let i = 0; i < 4; ++i) window.__snapmenderInvoke("plugin:fs|exists", { path: "/tmp" });
      return true;`);
    await until(async () => (await control(other.control, { op: "calls" })).length === 5, "the five calls");
    await until(async () => (await control(other.control, { op: "pending_dialogs" })).length === 1, "the dialog");
    assert.deepEqual(await other.stop(), { code: 0, signal: null });
    assert.equal(existsSync(join(other.control, "..")), false, "the control folder is removed");
    assert.doesNotMatch(other.stderr(), /Sanitizer|runtime error/);
  } finally {
    await other.stop();
  }
});
