import { useLayoutEffect } from "react";
import { useAppStore } from "./store";

/**
 * Keeps the root element's "dark" class in line with the theme setting. A layout effect, so the
 * class is set before the first paint and a dark start shows no light frame.
 */
export function useThemeClass(): void {
  const theme = useAppStore((s) => s.theme);
  useLayoutEffect(() => {
    const root = document.documentElement;
    if (theme === "dark") {
      root.classList.add("dark");
      return;
    }
    if (theme === "light") {
      root.classList.remove("dark");
      return;
    }
    const media = window.matchMedia("(prefers-color-scheme: dark)");
    const update = () => {
      if (media.matches) root.classList.add("dark");
      else root.classList.remove("dark");
    };
    update();
    media.addEventListener("change", update);
    return () => media.removeEventListener("change", update);
  }, [theme]);
}
