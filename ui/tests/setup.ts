import { afterEach } from "vitest";
import { cleanup } from "@testing-library/react";
import { initStrings } from "../src/i18n";
import { initialState, useAppStore } from "../src/store";

void initStrings();

afterEach(() => {
  cleanup();
  useAppStore.setState({ ...initialState });
  document.documentElement.classList.remove("dark");
});
