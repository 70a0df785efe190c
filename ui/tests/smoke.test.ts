import { expect, test } from "vitest";
test("jsdom is there", () => {
  expect(document.createElement("div")).toBeTruthy();
});
