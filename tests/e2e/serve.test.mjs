// The loopback server in a real browser: page, shim contract, guard, scopes and dialogs.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { request } from "node:http";
import { execFileSync } from "node:child_process";
import { connect } from "node:net";
import { existsSync, mkdirSync, readFileSync, truncateSync, unlinkSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import {
  HAS_CORE, CORPUS, NO_CORPUS, answerDialog, control, invokeInPage, launchBrowser, openPage, recordedCalls,
  screenshot, startBinary, startServer,
} from "./harness.mjs";

const WORK = process.env.SNAPMENDER_WORKDIR ?? ".";
const UI_DIST = process.env.SNAPMENDER_UI_DIST;
let server, browser, session;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  session = await openPage(browser, server);
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

// A raw request with full control over Host and the other headers.
function raw(method, path, headers = {}, body = "") {
  return new Promise((resolve, reject) => {
    // A body gets its length up front: the guard refuses chunked bodies.
    const all = body && !("Content-Length" in headers) ? { ...headers, "Content-Length": Buffer.byteLength(body) } : headers;
    const req = request({ host: "127.0.0.1", port: server.port, method, path, headers: all }, (res) => {
      let data = "";
      res.on("data", (d) => { data += d; });
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: data }));
    });
    req.on("error", reject);
    if (body) req.write(body);
    req.end();
  });
}

async function cookieHeader() {
  const cookies = await session.context.cookies();
  const c = cookies.find((x) => x.name === "snapmender_session");
  assert.ok(c, "the launch address set the session cookie");
  assert.equal(c.httpOnly, true);
  assert.equal(c.sameSite, "Strict");
  return `${c.name}=${c.value}`;
}

test("the page loads and makes no native call at start-up", async () => {
  const { page, consoleLines } = session;
  await page.locator("header").getByText("Snapmender").waitFor();
  assert.equal(new URL(page.url()).pathname, "/");
  await screenshot(page, "serve-start");
  assert.deepEqual(await recordedCalls(server.control), []);
  assert.deepEqual(consoleLines.filter((l) => l.startsWith("pageerror")), []);
  if (UI_DIST) {
    const served = await page.evaluate(() => fetch("/").then((r) => r.text()));
    const embedded = readFileSync(join(UI_DIST, "index.html"), "utf8");
    assert.equal(served.replace(/<script>[\s\S]*?<\/script>\n {4}/, ""), embedded);
  }
});

test("the shim rejects with plain strings and keeps null members", async () => {
  const { page } = session;
  assert.deepEqual(await invokeInPage(page, "plugin:fs|remove", { path: "/tmp/x" }),
    { error: "Command plugin:fs|remove not allowed by ACL", type: "string" });
  assert.deepEqual(await invokeInPage(page, "plugin:fs|read_file", { path: "/etc/passwd" }),
    { error: "forbidden path: /etc/passwd", type: "string" });
  assert.deepEqual(await invokeInPage(page, "no_such_command", {}),
    { error: "Command no_such_command not found", type: "string" });
  await invokeInPage(page, "plugin:fs|exists", { path: "/etc/hostname", gone: undefined, kept: null });
  const calls = await recordedCalls(server.control);
  assert.deepEqual(calls.at(-1), { command: "plugin:fs|exists", args: { path: "/etc/hostname", kept: null } });
});

test("file bytes arrive as an ArrayBuffer; a file a dialog returned is readable anywhere", async () => {
  const { page } = session;
  const dir = join(WORK, "e2e-outside");
  mkdirSync(dir, { recursive: true });
  const file = join(dir, "picked.bin");
  const bytes = Buffer.from([0, 1, 2, 254, 255, 10, 13, 0]);
  writeFileSync(file, bytes);
  const before = await invokeInPage(page, "plugin:fs|read_file", { path: file });
  assert.equal(before.error, `forbidden path: ${file}`);
  await answerDialog(server.control, [file]);
  const picked = await invokeInPage(page, "plugin:dialog|open", { options: { multiple: true } });
  assert.deepEqual(picked, { ok: [file] });
  assert.deepEqual(await invokeInPage(page, "plugin:fs|read_file", { path: file }), { bytes: [...bytes] });
  // A dialog the harness cancels answers null.
  await answerDialog(server.control, null);
  assert.deepEqual(await invokeInPage(page, "plugin:dialog|save", { options: {} }), { ok: null });
});

test("a whole-file read holds one copy of the file at its peak", async () => {
  // Sparse, in the server's home folder: only the server's copy of it takes memory.
  const size = 256 << 20;
  const file = join(WORK, "home", "whole-read.bin");
  writeFileSync(file, "");
  truncateSync(file, size);
  const cookie = await cookieHeader();
  const proc = `/proc/${server.proc.pid}`;
  const kb = (field) => Number(readFileSync(`${proc}/status`, "utf8").match(new RegExp(`^${field}:\\s+(\\d+) kB`, "m"))[1]);
  writeFileSync(`${proc}/clear_refs`, "5");  // the peak starts again from what is resident now
  const before = kb("VmRSS");
  const reply = await new Promise((resolve, reject) => {
    const body = JSON.stringify({ path: file });
    const req = request({
      host: "127.0.0.1", port: server.port, method: "POST", path: "/__snapmender/invoke",
      headers: {
        Cookie: cookie, Origin: server.origin, "Content-Type": "application/json", "Content-Length": Buffer.byteLength(body),
        "X-Snapmender-Invoke": "1", "X-Snapmender-Command": encodeURIComponent("plugin:fs|read_file"),
      },
    }, (res) => {
      let received = 0;
      res.on("data", (d) => { received += d.length; });
      res.on("end", () => resolve({ kind: res.headers["x-snapmender-reply"], received }));
    });
    req.on("error", reject);
    req.end(body);
  });
  unlinkSync(file);
  assert.deepEqual(reply, { kind: "bytes", received: size });
  const grew = (kb("VmHWM") - before) * 1024;
  assert.ok(grew <= 1.5 * size, `the read raised the server's peak by ${grew >> 20} MiB`);
});

test("read_metadata resolves with a PhotoMetadata record", { skip: (!HAS_CORE && "built without the application core") || NO_CORPUS }, async () => {
  const { page } = session;
  const photo = join(CORPUS, "camera-samples/jpg/Canon_40D.jpg");
  assert.deepEqual(await invokeInPage(page, "read_metadata", { path: photo }),
    { error: `forbidden path: ${photo}`, type: "string" }, "not granted yet");
  await answerDialog(server.control, [photo]);
  await invokeInPage(page, "plugin:dialog|open", { options: { multiple: true } });
  const r = await invokeInPage(page, "read_metadata", { path: photo });
  assert.ok(r.ok, JSON.stringify(r));
  assert.deepEqual(Object.keys(r.ok),
    ["camera", "lens", "exposure", "gps", "datetime", "copyright", "iccProfile", "rawFields", "xmpOnly"]);
  assert.equal(r.ok.camera.make, "Canon");
  assert.equal(r.ok.iccProfile, null);
});

test("the app's commands from the page reach only what a dialog granted", { skip: !HAS_CORE && "built without the application core" }, async () => {
  const { page } = session;
  const dir = join(WORK, "e2e-grants");
  execFileSync("rm", ["-rf", dir]);
  mkdirSync(join(dir, ".hidden"), { recursive: true });
  const photo = join(dir, "photo.jpg"), edited = join(dir, "edited.png"), secret = join(dir, ".hidden/app.xml");
  // Made here, not taken from the corpus: the grants are checked in a clone without it too.
  execFileSync("convert", ["-size", "8x8", "xc:blue", "-set", "comment", "original", photo]);
  execFileSync("convert", ["-size", "8x8", "xc:red", edited]);
  writeFileSync(secret, "<ConfigPassword>x</ConfigPassword>");
  const output = join(dir, "edited_final.jpg");
  const calls = [
    ["read_metadata", { path: secret }],
    ["generate_jpeg", { originalPath: photo, editedPath: edited, outputPath: output, quality: 90 }],
    ["transfer_metadata", { sourcePath: photo, targetPath: edited,
      options: { mode: "full", outputMode: "overwrite" } }],
  ];
  const before = readFileSync(edited);
  for (const [command, args] of calls) {
    const r = await invokeInPage(page, command, args);
    assert.equal(r.type, "string", command);
    assert.match(r.error, /^forbidden path: /, command);
  }
  assert.equal(existsSync(output), false, "nothing written");
  assert.deepEqual(readFileSync(edited), before, "nothing replaced");
  // The user picks the two photos: the same calls, and an output beside them, now run.
  await answerDialog(server.control, [photo, edited]);
  await invokeInPage(page, "plugin:dialog|open", { options: { multiple: true } });
  const generated = await invokeInPage(page, "generate_jpeg", calls[1][1]);
  assert.equal(generated.ok?.success, true, JSON.stringify(generated));
  assert.ok(existsSync(output));
  const transferred = await invokeInPage(page, "transfer_metadata",
    { sourcePath: photo, targetPath: output, options: { mode: "full", outputMode: "overwrite" } });
  assert.equal(transferred.ok?.success, true, JSON.stringify(transferred));
  assert.match((await invokeInPage(page, "read_metadata", { path: secret })).error, /^forbidden path: /,
    "a hidden name beside a granted file stays out of reach");
});

test("64 clients trickling their request heads leave the page's calls fast", async () => {
  const { page } = session;
  const sockets = [];
  for (let i = 0; i < 64; i++) {
    const s = connect(server.port, "127.0.0.1");
    s.on("error", () => {});
    s.write(`GET / HTTP/1.1\r\nHost: 127.0.0.1:${server.port}\r\n`);
    sockets.push(s);
  }
  const trickle = setInterval(() => { for (const s of sockets) if (!s.destroyed) s.write("X-Slow: 1\r\n"); }, 100);
  try {
    const end = Date.now() + 8000;  // past the server's head deadline, twice
    while (Date.now() < end) {
      const t0 = Date.now();
      const r = await invokeInPage(page, "plugin:fs|exists", { path: "/etc/passwd" });
      assert.deepEqual(r, { error: "forbidden path: /etc/passwd", type: "string" });
      assert.ok(Date.now() - t0 < 1000, `answered in ${Date.now() - t0} ms`);
      await new Promise((r) => setTimeout(r, 250));
    }
    assert.ok(sockets.every((s) => s.destroyed || s.readableEnded), "every slow client was cut off");
  } finally {
    clearInterval(trickle);
    for (const s of sockets) s.destroy();
  }
  // A request line of 100 MB is refused before it has been sent.
  const big = connect(server.port, "127.0.0.1");
  let sent = 0;
  const closed = new Promise((resolve) => { big.on("close", resolve); big.on("error", () => {}); });
  big.write("GET /");
  const chunk = Buffer.alloc(1 << 20, 97);
  for (let i = 0; i < 100 && !big.destroyed; i++) {
    if (!big.write(chunk)) await new Promise((r) => { big.once("drain", r); big.once("close", r); });
    sent += chunk.length;
  }
  await closed;
  assert.ok(sent < 32 << 20, `refused after ${sent} bytes`);
});

test("requests without the cookie, the exact Host or our Origin get 403 and run nothing", async () => {
  const cookie = await cookieHeader();
  const host = `127.0.0.1:${server.port}`;
  const invokeHeaders = {
    Host: host, Cookie: cookie, Origin: server.origin, "Content-Type": "application/json",
    "X-Snapmender-Invoke": "1", "X-Snapmender-Command": "plugin%3Afs%7Cexists",
  };
  const body = JSON.stringify({ path: "/tmp" });
  const callsBefore = (await recordedCalls(server.control)).length;
  const ok = await raw("GET", "/", { Host: host, Cookie: cookie });
  assert.equal(ok.status, 200);
  assert.equal(ok.headers["content-security-policy"], undefined);
  assert.equal(ok.headers["access-control-allow-origin"], undefined);
  const cases = [
    ["no cookie", "GET", "/", { Host: host }],
    ["wrong host", "GET", "/", { Host: `localhost:${server.port}`, Cookie: cookie }],
    ["wrong cookie", "GET", "/assets/index-CSIF2oQF.js", { Host: host, Cookie: "snapmender_session=0" }],
    ["foreign origin", "POST", "/__snapmender/invoke", { ...invokeHeaders, Origin: "http://evil.test" }],
    ["no origin", "POST", "/__snapmender/invoke", { ...invokeHeaders, Origin: undefined }],
    ["no custom header", "POST", "/__snapmender/invoke", { ...invokeHeaders, "X-Snapmender-Invoke": undefined }],
    ["form content", "POST", "/__snapmender/invoke", { ...invokeHeaders, "Content-Type": "text/plain" }],
    ["oversized body", "POST", "/__snapmender/invoke", { ...invokeHeaders, "Content-Length": String(2 << 20) }],
    ["wrong launch code", "GET", "/__snapmender/launch/00", { Host: host }],
    ["reused launch address", "GET", new URL(server.launchUrl).pathname, { Host: host }],
  ];
  for (const [name, method, path, headers] of cases) {
    const clean = Object.fromEntries(Object.entries(headers).filter(([, v]) => v !== undefined));
    const r = await raw(method, path, clean, method === "POST" && name !== "oversized body" ? body : "");
    assert.equal(r.status, 403, name);
    assert.equal(r.headers["access-control-allow-origin"], undefined, name);
    // A person at the bare address or at a used link is told the way in.
    const page = ["no cookie", "wrong cookie", "wrong launch code", "reused launch address"].includes(name);
    assert.equal(r.headers["content-type"], page ? "text/html; charset=utf-8" : "text/plain", name);
    if (page) assert.match(r.body, /Open the one-time link printed in the terminal/, name);
  }
  assert.equal((await recordedCalls(server.control)).length, callsBefore, "no call ran");
  const good = await raw("POST", "/__snapmender/invoke", invokeHeaders, body);
  assert.equal(good.status, 200);
  assert.equal(good.headers["x-snapmender-reply"], "error");
});

test("a second local process that knows only the port gets nothing but 403s", async () => {
  const base = `http://127.0.0.1:${server.port}`;
  for (const [path, extra] of [
    ["/", []], ["/index.html", []], ["/assets/index-CSIF2oQF.js", []], ["/favicon.svg", []],
    ["/__snapmender/invoke", ["-X", "POST", "-H", "Content-Type: application/json",
      "-H", "X-Snapmender-Invoke: 1", "-H", `Origin: ${base}`, "-H", "X-Snapmender-Command: plugin%3Afs%7Cread_file",
      "--data", '{"path":"/etc/passwd"}']],
    [new URL(server.launchUrl).pathname, []],
  ]) {
    const code = execFileSync("curl", ["-s", "-o", "/dev/null", "-w", "%{http_code}", ...extra, base + path],
      { encoding: "utf8" });
    assert.equal(code, "403", path);
  }
});

test("the control channel lives in a private folder", async () => {
  const mode = execFileSync("stat", ["-c", "%a", join(server.control, "..")], { encoding: "utf8" }).trim();
  assert.equal(mode, "700");
  assert.deepEqual(await control(server.control, { op: "pending_dialogs" }), []);
});

test("without a display and without the test flag: the server, and no file dialog", async () => {
  const plain = await startBinary([], { env: { DISPLAY: "", WAYLAND_DISPLAY: "" } });
  try {
    assert.equal(plain.control, undefined, "no control channel without the test flag");
    // The one address that works is the only one printed.
    assert.deepEqual(plain.stdout().split("\n").filter((l) => l.includes("127.0.0.1")),
      [`Open this one-time address in a browser: ${plain.launchUrl}`]);
    assert.match(plain.stderr(), /files cannot be chosen/);
    const s = await openPage(browser, plain);
    for (const c of ["plugin:dialog|open", "plugin:dialog|save", "plugin:dialog|message"])
      assert.deepEqual(await invokeInPage(s.page, c, { options: {} }),
        { error: "no file dialog in this mode", type: "string" }, c);
    await s.context.close();
  } finally {
    await plain.stop();
  }
});

test("stopping with a dialog pending and a call held ends cleanly and removes the control folder", async () => {
  const s2 = await startServer();
  const tab = await openPage(browser, s2);
  await control(s2.control, { op: "hold", command: "plugin:fs|exists" });
  const waiting = invokeInPage(tab.page, "plugin:dialog|open", { options: {} });
  const held = invokeInPage(tab.page, "plugin:fs|exists", { path: "/tmp" });
  await until(async () => (await control(s2.control, { op: "pending_dialogs" })).length === 1);
  const exited = new Promise((r) => s2.proc.once("exit", (code, signal) => r({ code, signal })));
  s2.proc.kill("SIGTERM");
  assert.deepEqual(await exited, { code: 0, signal: null });
  assert.equal(existsSync(join(s2.control, "..")), false);
  await Promise.allSettled([waiting, held]);
  await tab.context.close();
});

async function until(fn, ms = 10000) {
  const end = Date.now() + ms;
  while (!(await fn())) {
    if (Date.now() > end) throw new Error("timed out");
    await new Promise((r) => setTimeout(r, 100));
  }
}
