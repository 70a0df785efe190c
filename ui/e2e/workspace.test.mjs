// The whole job in the page against the real binary: add originals, pick edited copies, see
// previews and metadata, generate one or all final JPEGs; dialogs answered by the harness.
import { test, before, after, beforeEach } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readFileSync, rmSync, statSync } from "node:fs";
import { join } from "node:path";
import {
  CORPUS, HAS_CORE, NO_CORPUS, answerDialog, control, launchBrowser, openPage, screenshot, startServer,
} from "../../tests/e2e/harness.mjs";
import {
  callCount, callsSince, dialogOpen, eventually, freshDir, imageSize, isDark, makeImage, rowTexts,
  rows, selectedRow, sleep,
} from "./support.mjs";

const needsCore = { skip: !HAS_CORE && "built without the application core" };
let server, browser, session, page;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  session = await openPage(browser, server);
  page = session.page;
  await page.setViewportSize({ width: 1024, height: 720 }); // the window's size
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

// Every test starts from a freshly loaded page: an empty store in the workspace view.
beforeEach(async () => {
  await control(server.control, { op: "release", command: "generate_jpeg" });
  await page.emulateMedia({ colorScheme: "light" });
  await page.reload();
  await page.locator("header").getByText("Snapmender").waitFor();
  session.consoleLines.length = 0;
});

const sidebarAdd = () => page.locator("aside").getByRole("button", { name: "+ Add Photos" });
const row = (i) => rows(page).nth(i);

async function addPhotos(paths) {
  await answerDialog(server.control, paths);
  await sidebarAdd().click();
}

/** Chooses the edited copy of the selected pair through the source panel's dialog. */
async function chooseEdited(path) {
  await answerDialog(server.control, path);
  await page.getByRole("button", { name: "Select AI-edited photo" }).click();
}

async function removeRow(i) {
  await row(i).hover();
  await row(i).locator("[title=Remove]").click();
}

const previewLoaded = (locator) =>
  eventually(() => locator.evaluate((img) => img.src.startsWith("blob:") && img.complete && img.naturalWidth > 0),
    true, "a decoded preview");

const errorLines = () => session.consoleLines.filter((l) => l.startsWith("error:"));

test("empty state; adding photos, duplicates and a cancelled dialog", async () => {
  const dir = freshDir("ui-add");
  const [a, b, c] = ["a", "b", "c"].map((n) => makeImage(join(dir, `${n}.jpg`)));
  assert.equal(await page.locator("aside").getByText(/^Pairs/).textContent(), "Pairs (0)");
  await page.getByRole("heading", { name: "No photos yet" }).waitFor();
  await screenshot(page, "ui-empty-light");

  await addPhotos([a, b, c]);
  await eventually(() => rowTexts(page), [["a", "Incomplete"], ["b", "Incomplete"], ["c", "Incomplete"]]);
  assert.equal(await selectedRow(page), 0);
  assert.equal(await page.locator("aside").getByText(/^Pairs/).textContent(), "Pairs (3)");
  assert.equal(await row(0).locator("text=+").count(), 1, "a dashed square for the missing copy");

  const before = await callCount(server.control);
  await addPhotos([b, makeImage(join(dir, "d.jpg"))]);
  await eventually(() => rowTexts(page).then((r) => r.map(([n]) => n)), ["a", "b", "c", "d"]);
  await addPhotos(null);
  await sleep(300);
  assert.deepEqual((await rowTexts(page)).length, 4);
  assert.equal((await callsSince(server.control, before, "plugin:dialog|open")).length, 2);
  assert.deepEqual(errorLines().filter((l) => l.includes("dialog")), []);
});

test("hover-remove takes a row away without selecting it", async () => {
  const dir = freshDir("ui-remove");
  await addPhotos(["a", "b", "c"].map((n) => makeImage(join(dir, `${n}.jpg`))));
  await eventually(() => rowTexts(page).then((r) => r.length), 3);
  const mark = row(1).locator("[title=Remove]");
  const transparent = await mark.evaluate((e) => getComputedStyle(e).color);
  await row(1).hover();
  assert.notEqual(await mark.evaluate((e) => getComputedStyle(e).color), transparent, "shown on hover");
  await mark.click();
  await eventually(() => rowTexts(page), [["a", "Incomplete"], ["c", "Incomplete"]]);
  assert.equal(await selectedRow(page), 0);
});

test("an AI edit makes the pair ready; previews come from the files", async () => {
  const dir = freshDir("ui-edit");
  const original = makeImage(join(dir, "shot.jpg"), 120, 75);
  const edited = makeImage(join(dir, "shot-ai.png"), 120, 75, "plasma:fractal");
  await addPhotos([original]);
  await previewLoaded(row(0).locator("img").first());
  await previewLoaded(page.getByRole("img", { name: "shot.jpg" }));

  await chooseEdited(edited);
  await eventually(() => rowTexts(page), [["shot", "Ready"]]);
  const format = page.getByText("No EXIF").locator("..");
  assert.equal(await format.textContent(), "PNG · No EXIF");
  assert.equal(await page.getByText("shot-ai_final.jpg").count(), 1);
  await previewLoaded(page.getByRole("img", { name: "Output preview" }));
  assert.equal(await row(0).locator("img").count(), 2);
  const controlScheme = () => page.locator("select").evaluate((e) => getComputedStyle(e).colorScheme);
  assert.equal(await controlScheme(), "light");
  await screenshot(page, "ui-workspace-light");
  await page.emulateMedia({ colorScheme: "dark" });
  await eventually(() => isDark(page), true, "dark");
  // Native controls (the Quality drop-down and its open list) are drawn in the page's theme.
  assert.equal(await controlScheme(), "dark");
  await sleep(300);
  await screenshot(page, "ui-workspace-dark");
});

test("the original's metadata summary and embedded fields", { skip: needsCore.skip || NO_CORPUS }, async () => {
  const photo = join(CORPUS, "camera-samples/jpg/Canon_40D.jpg");
  await addPhotos([photo]);
  const camera = page.locator("section").first().getByText("Camera", { exact: true });
  await camera.waitFor();
  assert.match(await camera.locator("..").textContent(), /^CameraCanon Canon EOS 40D$/);
  await page.getByText(/fields will be embedded$/).waitFor();
});

test("Generate JPEG writes <stem>_final.jpg and the row reaches Done; a missing copy gives Error", needsCore, async () => {
  const dir = freshDir("ui-generate");
  const original = makeImage(join(dir, "orig.jpg"));
  const edited = makeImage(join(dir, "edit.png"), 90, 60);
  await addPhotos([original]);
  await chooseEdited(edited);
  await eventually(() => rowTexts(page), [["orig", "Ready"]]);
  await page.getByRole("button", { name: "Generate JPEG" }).click();
  await eventually(() => rowTexts(page), [["orig", "Done"]]);
  assert.equal(imageSize(join(dir, "edit_final.jpg")), "JPEG 90 60");

  const gone = makeImage(join(dir, "gone.png"));
  await addPhotos([makeImage(join(dir, "orig2.jpg"))]);
  await row(1).click();
  await chooseEdited(gone);
  await eventually(() => rowTexts(page), [["orig", "Done"], ["orig2", "Ready"]]);
  rmSync(gone);
  await page.getByRole("button", { name: "Generate JPEG" }).click();
  await eventually(() => rowTexts(page), [["orig", "Done"], ["orig2", "Error"]]);
  await eventually(() => errorLines().some((l) => l.includes("[ActionBar] Generate failed: Edited file not found:")), true);
  assert.equal(existsSync(join(dir, "gone_final.jpg")), false);
});

/** Ready pairs o<i>.jpg + e<i>.png in a fresh folder; returns the folder. */
async function readyPairs(name, names, incomplete = []) {
  const dir = freshDir(name);
  await addPhotos([...names, ...incomplete].map((n) => makeImage(join(dir, `${n}.jpg`))));
  for (let i = 0; i < names.length; i++) {
    await row(i).click();
    await chooseEdited(makeImage(join(dir, `${names[i]}-e.png`), 40 + i, 30));
    await eventually(() => rowTexts(page).then((r) => r[i][1]), "Ready");
  }
  return dir;
}

test("All Ready skips done and incomplete pairs and runs one pair at a time in list order", needsCore, async () => {
  const dir = await readyPairs("ui-all", ["p0", "p1", "p2", "p3"], ["p4"]);
  await row(1).click();
  await page.getByRole("button", { name: "Generate JPEG" }).click();
  await eventually(() => rowTexts(page).then((r) => r[1][1]), "Done");

  await control(server.control, { op: "hold", command: "generate_jpeg" });
  const from = await callCount(server.control);
  await page.getByRole("button", { name: "All Ready (3)" }).click();
  await eventually(async () => (await callsSince(server.control, from, "generate_jpeg")).length, 1);
  await sleep(400);
  assert.equal((await callsSince(server.control, from, "generate_jpeg")).length, 1, "the next waits");
  assert.deepEqual((await rowTexts(page)).map(([, s]) => s), ["Generating...", "Done", "Ready", "Ready", "Incomplete"]);
  assert.equal(await page.getByRole("button", { name: "Generating...", exact: true }).isDisabled(), true);
  await control(server.control, { op: "release", command: "generate_jpeg" });
  await eventually(() => rowTexts(page).then((r) => r.map(([, s]) => s)), ["Done", "Done", "Done", "Done", "Incomplete"]);

  const run = (await callsSince(server.control, from))
    .filter((c) => c.command === "get_default_output_path" || c.command === "generate_jpeg")
    .map((c) => `${c.command}:${(c.args.editedPath ?? "").replace(/^.*\//, "")}`);
  assert.deepEqual(run, [
    "get_default_output_path:p0-e.png", "generate_jpeg:p0-e.png",
    "get_default_output_path:p2-e.png", "generate_jpeg:p2-e.png",
    "get_default_output_path:p3-e.png", "generate_jpeg:p3-e.png",
  ]);
  for (const n of ["p0", "p1", "p2", "p3"]) assert.ok(existsSync(join(dir, `${n}-e_final.jpg`)), n);
  await eventually(() => page.getByRole("button", { name: "Generate JPEG" }).isEnabled(), true);
});

test("removing pairs while a generation is held: no phantom Done, nothing stuck, removed pair not generated", needsCore, async () => {
  const dir = await readyPairs("ui-held", ["q0", "q1", "q2"]);
  await control(server.control, { op: "hold", command: "generate_jpeg" });
  const from = await callCount(server.control);
  await page.getByRole("button", { name: "All Ready (3)" }).click();
  await eventually(async () => (await callsSince(server.control, from, "generate_jpeg")).length, 1);
  await removeRow(0); // the pair being generated
  await removeRow(0); // the pair waiting for its turn
  await eventually(() => rowTexts(page), [["q2", "Ready"]]);
  await control(server.control, { op: "release", command: "generate_jpeg" });
  await eventually(() => rowTexts(page), [["q2", "Done"]]);
  const generated = (await callsSince(server.control, from, "generate_jpeg")).map((c) => c.args.editedPath);
  assert.deepEqual(generated, [join(dir, "q0-e.png"), join(dir, "q2-e.png")]);
  assert.equal(existsSync(join(dir, "q1-e_final.jpg")), false);
  assert.equal(await page.getByText("Generating...").count(), 0);
});

test("a source-panel dialog answered after the list changed lands on its pair, or nowhere", async () => {
  const dir = freshDir("ui-late");
  await addPhotos(["a", "b", "c"].map((n) => makeImage(join(dir, `${n}.jpg`))));
  await eventually(() => rowTexts(page).then((r) => r.length), 3);
  await row(1).click();
  await page.getByRole("button", { name: "Select AI-edited photo" }).click();
  await dialogOpen(server.control, control);
  await removeRow(0);
  await row(1).click(); // c is selected now
  await answerDialog(server.control, makeImage(join(dir, "b-ai.png")));
  await eventually(() => rowTexts(page), [["b", "Ready"], ["c", "Incomplete"]]);

  await page.getByRole("button", { name: "Select AI-edited photo" }).click(); // for c
  await dialogOpen(server.control, control);
  await removeRow(1);
  await answerDialog(server.control, makeImage(join(dir, "c-ai.png")));
  await sleep(300);
  assert.deepEqual(await rowTexts(page), [["b", "Ready"]]);
  await row(0).click();
  assert.equal(await page.getByText("b-ai.png", { exact: true }).count(), 1);
});

test("two copies a.png and a.webp in one folder: two finals, the second under a free name the preview shows", needsCore, async () => {
  const dir = freshDir("ui-clash");
  await addPhotos(["o1", "o2"].map((n) => makeImage(join(dir, `${n}.jpg`))));
  await eventually(() => rowTexts(page).then((r) => r.length), 2);
  await chooseEdited(makeImage(join(dir, "a.png"), 50, 40));
  await row(1).click();
  await chooseEdited(makeImage(join(dir, "a.webp"), 70, 20));
  await eventually(() => rowTexts(page), [["o1", "Ready"], ["o2", "Ready"]]);
  const from = await callCount(server.control);
  await page.getByRole("button", { name: "All Ready (2)" }).click();
  await eventually(() => rowTexts(page), [["o1", "Done"], ["o2", "Done"]]);
  assert.equal((await callsSince(server.control, from, "generate_jpeg")).length, 2);
  assert.equal(imageSize(join(dir, "a_final.jpg")), "JPEG 50 40", "the first output is intact");
  assert.equal(imageSize(join(dir, "a_final-2.jpg")), "JPEG 70 20");
  await page.getByText("a_final-2.jpg", { exact: true }).waitFor();
  await row(0).click();
  await page.getByText("a_final.jpg", { exact: true }).waitFor();
});

test("settings: theme Light, Dark and System against the colour scheme", async () => {
  await page.getByRole("button", { name: "Settings" }).click();
  await page.getByRole("heading", { name: "Appearance" }).waitFor();
  await screenshot(page, "ui-settings-light");
  await page.getByRole("button", { name: "Dark", exact: true }).click();
  assert.equal(await isDark(page), true);
  await page.emulateMedia({ colorScheme: "light" });
  assert.equal(await isDark(page), true, "Dark ignores the system");
  await sleep(300);
  await screenshot(page, "ui-settings-dark");
  await page.emulateMedia({ colorScheme: "dark" });
  await page.getByRole("button", { name: "Light", exact: true }).click();
  assert.equal(await isDark(page), false, "Light ignores the system");
  await page.getByRole("button", { name: "System", exact: true }).click();
  await eventually(() => isDark(page), true, "System applies the scheme at once");
  await page.emulateMedia({ colorScheme: "light" });
  await eventually(() => isDark(page), false, "System follows changes");

  await page.getByText("Overwrite edited file").click();
  await page.getByText("Camera Only").click();
  await page.locator("header").getByRole("button", { name: "Snapmender" }).click();
  await page.getByRole("button", { name: "Settings" }).click();
  const selected = await page.locator("button.border-primary p.font-medium").allTextContents();
  assert.deepEqual(selected, ["Overwrite edited file", "Camera Only"]);
  await page.emulateMedia({ colorScheme: "dark" });
  await eventually(() => isDark(page), true);
  await sleep(300);
  await page.getByRole("button", { name: "Settings" }).click();
  await page.locator("header").getByRole("button", { name: "Snapmender" }).click();
  await screenshot(page, "ui-empty-dark");
});
