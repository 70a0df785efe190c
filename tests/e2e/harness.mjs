// Helpers shared by the browser and window tests: start the real binary, talk to its control
// channel, drive Debian's Chromium through playwright-core (never a downloaded browser).
import { spawn } from "node:child_process";
import { createConnection } from "node:net";
import { existsSync, mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { chromium } from "playwright-core";

export const BIN = process.env.SNAPMENDER_BIN;
export const SCREENSHOTS = process.env.SNAPMENDER_SCREENSHOTS ?? "screenshots";
export const HAS_CORE = process.env.SNAPMENDER_HAS_CORE === "1";
export const CORPUS = resolve(process.env.SNAPMENDER_CORPUS ?? "../shared/corpus");
// A test that reads the shared corpus skips with this line when a clone has no corpus beside it.
export const NO_CORPUS = !existsSync(CORPUS) && `corpus folder ${CORPUS} is missing`;

export const CHROMIUM_FLAGS = [
  "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--disable-dev-shm-usage",
];

// Starts snapmender with `args`; resolves once the lines naming `waitFor` keys have been printed.
// The binary gets a fresh home folder of its own, so that what lies "outside the home folder" in a
// test does not depend on where the checkout is.
export function startBinary(args, { env = {}, waitFor = ["launch"] } = {}) {
  if (!BIN) throw new Error("SNAPMENDER_BIN is not set");
  const home = join(process.env.SNAPMENDER_WORKDIR ?? ".", "home");
  mkdirSync(home, { recursive: true });
  const proc = spawn(BIN, args, {
    env: { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, ".config"), ASAN_OPTIONS: "detect_leaks=0", ...env },
    stdio: ["ignore", "pipe", "pipe"],
  });
  const found = {};
  let stdout = "";
  let stderr = "";
  proc.stderr.on("data", (d) => { stderr += d; });
  const ready = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("snapmender did not start:\n" + stdout + stderr)), 60000);
    proc.on("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`snapmender exited with ${code}:\n${stdout}${stderr}`));
    });
    proc.stdout.on("data", (d) => {
      stdout += d;
      const launch = stdout.match(/one-time address in a browser: (http:\/\/127\.0\.0\.1:(\d+))(\S+)/);
      if (launch) Object.assign(found, { origin: launch[1], port: Number(launch[2]), launchUrl: launch[1] + launch[3] });
      const control = stdout.match(/Control socket: (\S+)/);
      if (control) found.control = control[1];
      if (waitFor.every((k) => (k === "launch" ? found.launchUrl : found[k]))) {
        clearTimeout(timer);
        resolve();
      }
    });
  });
  // SIGTERM, then SIGKILL after 10 s; resolves with how the process ended.
  const stop = async () => {
    const ended = () => ({ code: proc.exitCode, signal: proc.signalCode });
    if (proc.exitCode !== null || proc.signalCode !== null) return ended();
    const exited = new Promise((r) => proc.once("exit", r));
    proc.kill("SIGTERM");
    await Promise.race([exited, new Promise((r) => setTimeout(r, 10000))]);
    if (proc.exitCode === null && proc.signalCode === null) proc.kill("SIGKILL");
    await exited;
    return ended();
  };
  return ready.then(() => ({ ...found, proc, stop, stdout: () => stdout, stderr: () => stderr }));
}

export const startServer = (extra = []) =>
  startBinary(["--serve", "--test-control", ...extra], { waitFor: ["launch", "control"] });

// One request on the control channel; resolves with its "ok" value, rejects with its error.
export function control(socketPath, request) {
  return new Promise((resolve, reject) => {
    const sock = createConnection(socketPath);
    let buf = "";
    sock.on("error", reject);
    // A program that went away answers nothing: say so instead of leaving the call pending.
    sock.on("close", () => reject(new Error("the control channel closed without an answer")));
    sock.on("connect", () => sock.write(JSON.stringify(request) + "\n"));
    sock.on("data", (d) => {
      buf += d;
      const nl = buf.indexOf("\n");
      if (nl < 0) return;
      sock.end();
      const reply = JSON.parse(buf.slice(0, nl));
      if ("error" in reply) reject(new Error(reply.error));
      else resolve(reply.ok);
    });
  });
}

export const answerDialog = (socketPath, answer) => control(socketPath, { op: "dialog", answer });
export const recordedCalls = (socketPath) => control(socketPath, { op: "calls" });

export async function launchBrowser() {
  return chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args: CHROMIUM_FLAGS });
}

// A page opened through the one-time launch address, with its console lines collected.
export async function openPage(browser, server) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const consoleLines = [];
  page.on("console", (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => consoleLines.push(`pageerror: ${e.message}`));
  await page.goto(server.launchUrl);
  return { context, page, consoleLines };
}

export async function screenshot(page, name) {
  mkdirSync(SCREENSHOTS, { recursive: true });
  const path = join(SCREENSHOTS, name + ".png");
  await page.screenshot({ path });
  return path;
}

// Calls the installed shim in the page; resolves with {ok} or {error} so rejections can be read.
export function invokeInPage(page, command, args) {
  return page.evaluate(async ([c, a]) => {
    try {
      const v = await window.__snapmenderInvoke(c, a);
      if (v instanceof ArrayBuffer) return { bytes: Array.from(new Uint8Array(v)) };
      return { ok: v };
    } catch (e) {
      return { error: e, type: typeof e };
    }
  }, [command, args]);
}
