import { describe, expect, test, vi } from "vitest";
import { act, fireEvent, render, screen } from "@testing-library/react";
import { App } from "../src/App";
import { useAppStore } from "../src/store";

type Listener = (e: { matches: boolean }) => void;
function fakeMedia(dark: boolean) {
  const listeners = new Set<Listener>();
  const media = {
    matches: dark,
    addEventListener: vi.fn((_: string, l: Listener) => listeners.add(l)),
    removeEventListener: vi.fn((_: string, l: Listener) => listeners.delete(l)),
  };
  window.matchMedia = vi.fn(() => media as unknown as MediaQueryList);
  return {
    media,
    listeners,
    set(value: boolean) {
      media.matches = value;
      act(() => listeners.forEach((l) => l({ matches: value })));
    },
  };
}
const isDark = () => document.documentElement.classList.contains("dark");

describe("App frame", () => {
  test("header with product name and Settings toggle switching views", () => {
    fakeMedia(false);
    render(<App />);
    const [name, settings] = screen.getAllByRole("button");
    expect(name.textContent).toBe("Snapmender");
    expect(settings.textContent).toBe("Settings");
    expect(settings.className).toContain("text-muted-foreground");
    expect(document.querySelector("header")!.className).toContain("h-11");

    fireEvent.click(settings);
    expect(useAppStore.getState().view).toBe("settings");
    expect(settings.textContent).toBe("Settings");
    expect(settings.className).toContain("bg-secondary text-secondary-foreground font-medium");

    fireEvent.click(settings);
    expect(useAppStore.getState().view).toBe("workspace");
    fireEvent.click(settings);
    fireEvent.click(name);
    expect(useAppStore.getState().view).toBe("workspace");
    fireEvent.click(name);
    expect(useAppStore.getState().view).toBe("workspace");
  });
});

describe("theme class", () => {
  test("system follows the media query and its changes", () => {
    const m = fakeMedia(true);
    render(<App />);
    expect(isDark()).toBe(true);
    m.set(false);
    expect(isDark()).toBe(false);
    m.set(true);
    expect(isDark()).toBe(true);
  });

  test("light and dark stop following the system; back to system applies it at once", () => {
    const m = fakeMedia(true);
    render(<App />);
    act(() => useAppStore.getState().setTheme("light"));
    expect(isDark()).toBe(false);
    expect(m.listeners.size).toBe(0);
    m.set(true);
    expect(isDark()).toBe(false);

    act(() => useAppStore.getState().setTheme("dark"));
    m.set(false);
    expect(isDark()).toBe(true);

    act(() => useAppStore.getState().setTheme("system"));
    expect(isDark()).toBe(false);
    expect(m.listeners.size).toBe(1);
  });

  test("the listener is removed when App goes away", () => {
    const m = fakeMedia(false);
    const { unmount } = render(<App />);
    unmount();
    expect(m.listeners.size).toBe(0);
  });
});
