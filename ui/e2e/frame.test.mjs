// The page's frame against the real binary in its loopback mode: header, views, theme and the
// bridge as seen from the page.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import {
  answerDialog, invokeInPage, launchBrowser, openPage, screenshot, startServer,
} from "../../tests/e2e/harness.mjs";
import { eventually, freshDir, isDark, makeImage } from "./support.mjs";

let server, browser, session;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  session = await openPage(browser, server);
  await session.page.locator("header").getByText("Snapmender").waitFor();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

const headerHeight = (page) =>
  page.locator("header").evaluate((e) => e.getBoundingClientRect().height);

test("the header names the product and switches between workspace and settings", async () => {
  const { page } = session;
  const buttons = page.locator("header button");
  assert.deepEqual(await buttons.allTextContents(), ["Snapmender", "Settings"]);
  assert.equal(await page.getByRole("heading", { name: "No photos yet" }).count(), 1);

  const settings = buttons.nth(1);
  await settings.click();
  await page.getByRole("heading", { name: "Settings", level: 2 }).waitFor();
  assert.equal(await settings.textContent(), "Settings");
  assert.match(await settings.getAttribute("class"), /bg-secondary text-secondary-foreground/);
  await settings.click();
  await page.getByRole("heading", { name: "No photos yet" }).waitFor();

  await settings.click();
  await buttons.nth(0).click();
  await page.getByRole("heading", { name: "No photos yet" }).waitFor();
  await buttons.nth(0).click();
  assert.equal(await page.getByRole("heading", { name: "No photos yet" }).count(), 1);
});

test("the header stays 44 px and the page never scrolls, at 1024x720 and 800x600", async () => {
  const { page } = session;
  for (const [width, height] of [[1024, 720], [800, 600]]) {
    await page.setViewportSize({ width, height });
    assert.equal(await headerHeight(page), 44, `${width}x${height}`);
    const scroll = await page.evaluate(() => [
      document.scrollingElement.scrollHeight, window.innerHeight,
      document.querySelector("main").getBoundingClientRect().height,
    ]);
    assert.equal(scroll[0], scroll[1], "no page scroll");
    assert.equal(scroll[2], height - 44);
  }
  await page.setViewportSize({ width: 1024, height: 720 });
});

test("theme \"system\" follows the colour scheme, light and dark", async () => {
  const { page } = session;
  const body = () => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  await page.emulateMedia({ colorScheme: "light" });
  await eventually(() => isDark(page), false, "light");
  const lightGround = await body();
  await screenshot(page, "ui-frame-light");
  await page.emulateMedia({ colorScheme: "dark" });
  await eventually(() => isDark(page), true, "dark");
  assert.notEqual(await body(), lightGround);
  await page.waitForTimeout(300); // let colour transitions finish before the picture
  await screenshot(page, "ui-frame-dark");
  await page.emulateMedia({ colorScheme: "light" });
  await eventually(() => isDark(page), false, "light again");
});

test("a scripted open-dialog answer makes that file readable from the page", async () => {
  const { page } = session;
  const dir = freshDir("ui-frame");
  const file = makeImage(join(dir, "picked.png"), 20, 10);
  await answerDialog(server.control, [file]);
  assert.deepEqual(await invokeInPage(page, "plugin:dialog|open", { options: { multiple: true } }), { ok: [file] });
  const read = await invokeInPage(page, "plugin:fs|read_file", { path: file });
  assert.deepEqual(read.bytes, [...readFileSync(file)]);
});
