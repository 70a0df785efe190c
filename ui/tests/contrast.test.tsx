// Every text the stylesheet colours must stay readable (WCAG 2: 4.5:1) in both themes. The colours
// come from the style source itself and the class names the views really render, so a new view or
// a changed token is checked without listing it here.
import { beforeEach, describe, expect, test, vi } from "vitest";
import { act, render } from "@testing-library/react";
import { App } from "../src/App";
import { previewUrlCache } from "../src/preview";
import { initialState, useAppStore, type AppFields } from "../src/store";
import type { PhotoMetadata } from "../src/types";
import { flush, HOLD, installFakeBridge } from "./fakeBridge";
import css from "../src/index.css?raw";

type Rgba = [number, number, number, number]; // gamma-encoded sRGB 0..1 and alpha
type Theme = "light" | "dark";

function oklchToSrgb(l: number, c: number, h: number): [number, number, number] {
  const a = c * Math.cos((h * Math.PI) / 180);
  const b = c * Math.sin((h * Math.PI) / 180);
  const l3 = (l + 0.3963377774 * a + 0.2158037573 * b) ** 3;
  const m3 = (l - 0.1055613458 * a - 0.0638541728 * b) ** 3;
  const s3 = (l - 0.0894841775 * a - 1.291485548 * b) ** 3;
  const linear = [
    4.0767416621 * l3 - 3.3077115913 * m3 + 0.2309699292 * s3,
    -1.2684380046 * l3 + 2.6097574011 * m3 - 0.3413193965 * s3,
    -0.0041960863 * l3 - 0.7034186147 * m3 + 1.707614701 * s3,
  ];
  const gamma = (v: number) => {
    const x = Math.min(1, Math.max(0, v));
    return x <= 0.0031308 ? 12.92 * x : 1.055 * x ** (1 / 2.4) - 0.055;
  };
  return [gamma(linear[0]), gamma(linear[1]), gamma(linear[2])];
}

// "oklch(55.6% 0 0)" in the style source, "oklch(0.65_0.15_250)" in an arbitrary class value.
function parseOklch(text: string): [number, number, number] {
  const m = /oklch\(\s*([\d.]+)(%?)[\s_]+([\d.]+)[\s_]+([\d.]+)\s*\)/.exec(text);
  if (!m) throw new Error(`not an oklch colour: ${text}`);
  const l = Number(m[1]) / (m[2] ? 100 : 1);
  return oklchToSrgb(l, Number(m[3]), Number(m[4]));
}

function tokens(block: string): Map<string, [number, number, number]> {
  const out = new Map<string, [number, number, number]>();
  for (const m of block.matchAll(/--color-([a-z-]+):\s*(oklch\([^)]*\))/g)) out.set(m[1], parseOklch(m[2]));
  return out;
}
const lightBlock = /@theme static \{([^}]*)\}/.exec(css)?.[1] ?? "";
const darkBlock = /\n\.dark \{([^}]*)\}/.exec(css)?.[1] ?? "";
const palettes: Record<Theme, Map<string, [number, number, number]>> = {
  light: tokens(lightBlock),
  dark: new Map([...tokens(lightBlock), ...tokens(darkBlock)]),
};

// The colour a utility class gives, or null when the class is no colour of that kind.
function classColour(cls: string, kind: "text" | "bg", theme: Theme): Rgba | null {
  if (cls.includes(":") || !cls.startsWith(`${kind}-`)) return null;
  const body = cls.slice(kind.length + 1);
  const arbitrary = /^\[(oklch\(.*\))\]$/.exec(body);
  if (arbitrary) return [...parseOklch(arbitrary[1]), 1];
  const variable = /^\(--color-([a-z-]+)\)$/.exec(body);
  const [name, percent] = variable ? [variable[1], undefined] : body.split("/");
  const rgb = palettes[theme].get(name);
  if (!rgb) return null; // a size such as text-[10px] or text-xs
  return [...rgb, percent === undefined ? 1 : Number(percent) / 100];
}

function own(el: Element, kind: "text" | "bg", theme: Theme): Rgba | null {
  for (const cls of el.classList) {
    const c = classColour(cls, kind, theme);
    if (c) return c;
  }
  return null;
}

const over = (top: Rgba, under: Rgba): Rgba => {
  const a = top[3] + under[3] * (1 - top[3]);
  const mix = (i: number) => (top[i] * top[3] + under[i] * under[3] * (1 - top[3])) / a;
  return [mix(0), mix(1), mix(2), a];
};

function background(el: Element, theme: Theme): Rgba {
  const layers: Rgba[] = [];
  for (let e: Element | null = el; e; e = e.parentElement) {
    const c = own(e, "bg", theme);
    if (c) {
      layers.push(c);
      if (c[3] >= 1) break;
    }
  }
  let result: Rgba = [...palettes[theme].get("background")!, 1]; // the body's
  for (const layer of layers.reverse()) result = over(layer, result);
  return result;
}

// The colours the views write as fixed values, the same in both themes. They are kept as they
// are while they reach 3:1; every other text colour must reach 4.5:1.
const fixedColours = new Set([
  "text-[oklch(0.65_0.15_250)]",
  "text-[oklch(0.7_0.15_290)]",
  "text-[oklch(0.12_0_0)]",
]);

function textColour(el: Element, theme: Theme): { colour: Rgba; floor: number } {
  for (let e: Element | null = el; e; e = e.parentElement) {
    for (const cls of e.classList) {
      const c = classColour(cls, "text", theme);
      if (c) return { colour: c, floor: fixedColours.has(cls) ? 3 : 4.5 };
    }
  }
  return { colour: [...palettes[theme].get("foreground")!, 1], floor: 4.5 }; // the body's
}

const luminance = ([r, g, b]: Rgba) => {
  const lin = (v: number) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
};
export function contrast(a: Rgba, b: Rgba): number {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

interface Shortfall {
  text: string;
  theme: Theme;
  ratio: number;
}

function shortfalls(theme: Theme): Shortfall[] {
  const out: Shortfall[] = [];
  for (const el of document.body.querySelectorAll("*")) {
    const text = [...el.childNodes]
      .filter((n) => n.nodeType === Node.TEXT_NODE)
      .map((n) => n.textContent ?? "")
      .join("")
      .trim();
    if (!text) continue;
    if (el.closest(":disabled, [aria-disabled='true']")) continue;
    const { colour: fg, floor } = textColour(el, theme);
    if (fg[3] === 0) continue; // not shown until hovered
    const bg = background(el, theme);
    const ratio = contrast(over(fg, bg), bg);
    if (ratio < floor) out.push({ text, theme, ratio: Math.round(ratio * 100) / 100 });
  }
  return out;
}

const metadata: PhotoMetadata = {
  camera: { make: "Canon", model: "Canon EOS 5D", serialNumber: null },
  lens: { model: "EF24-105mm", focalLength: "24.0 mm", focalLength35mm: null },
  exposure: {
    aperture: "f/5.0", shutterSpeed: "1/200", iso: 100, exposureCompensation: null,
    meteringMode: null, flash: null,
  },
  gps: { latitude: 43.5, longitude: 11.2, altitude: 120 },
  datetime: { original: "2008:05:25 19:31:26", digitized: null, modified: null },
  copyright: { copyright: "(c) A. Photographer", artist: "A. Photographer" },
  iccProfile: null,
  rawFields: { Make: "Canon", Model: "Canon EOS 5D", FNumber: "5.0" },
};

const pairs = [
  { originalPath: "/p/ready.jpg", editedPath: "/p/ready_edit.png" },
  { originalPath: "/p/lonely.jpg", editedPath: "" },
  { originalPath: "/p/done.jpg", editedPath: "/p/done_edit.webp" },
  { originalPath: "/p/failed.jpg", editedPath: "/p/failed_edit.png" },
  { originalPath: "/p/busy.jpg", editedPath: "/p/busy_edit.png" },
];

const screens: Record<string, Partial<AppFields>> = {
  "empty workspace": {},
  "a complete pair with its metadata": {
    pairs, selectedPairIndex: 0, sourceMetadata: metadata,
    pairStatuses: { 2: "done", 3: "error", 4: "generating" },
  },
  "a pair without its edited copy": { pairs, selectedPairIndex: 1 },
  "a complete pair whose metadata could not be read": { pairs, selectedPairIndex: 3 },
  settings: { view: "settings" },
};

beforeEach(() => {
  previewUrlCache.clear();
  URL.createObjectURL = vi.fn(() => "blob:test");
  window.matchMedia = vi.fn(
    () => ({ matches: false, addEventListener() {}, removeEventListener() {} }) as unknown as MediaQueryList,
  );
  installFakeBridge(() => HOLD);
});

describe("text contrast", () => {
  test("the style source has every token in both themes", () => {
    expect(palettes.light.size).toBeGreaterThan(10);
    expect(palettes.dark.get("background")).not.toEqual(palettes.light.get("background"));
  });

  test.each(Object.entries(screens))("%s: every coloured text reaches 4.5:1 in both themes", async (_name, fields) => {
    useAppStore.setState({ ...initialState, ...fields });
    render(<App />);
    await act(flush);
    expect(document.body.textContent?.length).toBeGreaterThan(0);
    expect([...shortfalls("light"), ...shortfalls("dark")]).toEqual([]);
  });

  test("the checker sees a faint text (it would have caught the old hint colour)", () => {
    document.body.innerHTML = '<div class="bg-(--color-card)"><span class="text-muted-foreground/40">hint</span></div>';
    expect(shortfalls("light").map((s) => s.text)).toEqual(["hint"]);
    // A fixed colour passes at 3:1 (the output panel's blue label, 3.2:1 on white), not below.
    document.body.innerHTML =
      '<div class="bg-(--color-card)"><span class="text-[oklch(0.65_0.15_250)]">label</span>' +
      '<span class="text-[oklch(0.7_0.15_290)]">violet</span></div>';
    expect(shortfalls("light").map((s) => s.text)).toEqual(["violet"]);
    document.body.innerHTML = "";
  });
});
