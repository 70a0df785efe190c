import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { App } from "../src/App";
import { previewUrlCache } from "../src/preview";
import { initialState, useAppStore, type AppFields } from "../src/store";
import type { GenerateResult, PhotoMetadata, PhotoPair } from "../src/types";
import { EmbeddedFieldList } from "../src/workspace/OutputPreview";
import { flush, HOLD, installFakeBridge, type RecordedCall } from "./fakeBridge";

type Answer = (args: Record<string, unknown>) => unknown;
let answers: Record<string, Answer>;
let calls: RecordedCall[];
let errors: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  previewUrlCache.clear();
  URL.createObjectURL = vi.fn(() => "blob:test");
  window.matchMedia = vi.fn(
    () => ({ matches: false, addEventListener() {}, removeEventListener() {} }) as unknown as MediaQueryList,
  );
  answers = {
    "plugin:fs|read_file": () => HOLD,
    read_metadata: () => HOLD,
  };
  ({ calls } = installFakeBridge((command, args) => {
    const answer = answers[command];
    if (!answer) throw `no answer for ${command}`;
    return answer(args);
  }));
  errors = vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => errors.mockRestore());

const state = () => useAppStore.getState();
const seed = (fields: Partial<AppFields>) => useAppStore.setState({ ...initialState, ...fields });
const pair = (o: string, e = ""): PhotoPair => ({ originalPath: o, editedPath: e });
const of = (command: string) => calls.filter((c) => c.command === command);
const settle = () => act(flush);
const click = async (el: Element) => {
  await act(async () => {
    fireEvent.click(el);
    await flush();
  });
};
const ok = (path: string): GenerateResult => ({
  success: true, outputPath: path, fileSizeBytes: 1, fieldsEmbedded: 1, error: null,
});
const rowNames = () =>
  [...document.querySelectorAll("aside .truncate")].map((e) => e.textContent);
const rowStatuses = () =>
  [...document.querySelectorAll("aside .truncate + div")].map((e) => e.textContent);

describe("pair list and empty state", () => {
  test("empty: PAIRS (0), empty state, both buttons open the photos dialog", async () => {
    answers["plugin:dialog|open"] = () => null;
    render(<App />);
    expect(screen.getByText(/Pairs/).textContent).toBe("Pairs (0)");
    expect(screen.getByRole("heading", { level: 2 }).textContent).toBe("No photos yet");
    await click(screen.getByText("+ Add Photos"));
    await click(screen.getByRole("button", { name: "Add Photos" }));
    expect(of("plugin:dialog|open").map((c) => c.json)).toEqual([
      '{"options":{"multiple":true,"filters":[{"name":"Images","extensions":["jpg","jpeg","png","tiff","tif","webp","heic","heif","avif","jxl","dng","cr2","cr3","nef","arw","raf","orf"]}]}}',
      '{"options":{"multiple":true,"filters":[{"name":"Images","extensions":["jpg","jpeg","png","tiff","tif","webp","heic","heif","avif","jxl","dng","cr2","cr3","nef","arw","raf","orf"]}]}}',
    ]);
    expect(state().pairs).toEqual([]);
    expect(errors).not.toHaveBeenCalled();
  });

  test("adding three photos, then duplicates, a single text and an empty list", async () => {
    const replies: unknown[] = [["/p/a.jpg", "/p/b.jpg", "/p/c.jpg"], ["/p/a.jpg"], "/p/d.jpg", []];
    answers["plugin:dialog|open"] = () => replies.shift();
    render(<App />);
    await click(screen.getByText("+ Add Photos"));
    expect(rowNames()).toEqual(["a", "b", "c"]);
    expect(rowStatuses()).toEqual(["Incomplete", "Incomplete", "Incomplete"]);
    expect(state().selectedPairIndex).toBe(0);
    expect(screen.getByText(/^Pairs/).textContent).toBe("Pairs (3)");
    expect(document.querySelectorAll("aside .bg-warning")).toHaveLength(3);
    expect(screen.getAllByText("Select AI-edited photo").length).toBeGreaterThan(0);
    for (let i = 0; i < 3; i++) await click(screen.getByText("+ Add Photos"));
    expect(rowNames()).toEqual(["a", "b", "c", "d"]);
  });

  test("dialog failures are logged under each button's tag and change nothing", async () => {
    answers["plugin:dialog|open"] = () => {
      throw "dialog broke";
    };
    render(<App />);
    await click(screen.getByText("+ Add Photos"));
    await click(screen.getByRole("button", { name: "Add Photos" }));
    expect(errors.mock.calls).toEqual([
      ["[Sidebar] File dialog error:", "dialog broke"],
      ["[EmptyState] File dialog error:", "dialog broke"],
    ]);
    expect(state().pairs).toEqual([]);
  });

  test("remove mark removes without selecting; row click selects", async () => {
    seed({ pairs: [pair("/p/a.jpg"), pair("/p/b.jpg"), pair("/p/c.jpg")], selectedPairIndex: 0 });
    render(<App />);
    const marks = screen.getAllByTitle("Remove");
    expect(marks[0].tagName).toBe("SPAN");
    await click(marks[1]);
    expect(rowNames()).toEqual(["a", "c"]);
    expect(state().selectedPairIndex).toBe(0);
    await click(screen.getByText("c"));
    expect(state().selectedPairIndex).toBe(1);
  });

  test.each([
    [undefined, "/q/a.png", "Ready", "bg-success"],
    [undefined, "", "Incomplete", "bg-warning"],
    ["error", "/q/a.png", "Error", "bg-destructive"],
    ["generating", "/q/a.png", "Generating...", "bg-warning animate-pulse"],
    ["done", "", "Done", "bg-[oklch(0.65_0.15_250)]"],
  ] as const)("stored %s with edited %j shows %s and a %s dot", (stored, edited, text, dot) => {
    seed({
      pairs: [pair("/p/a.jpg", edited)],
      selectedPairIndex: 0,
      pairStatuses: stored ? { 0: stored } : {},
    });
    render(<App />);
    expect(rowStatuses()).toEqual([text]);
    const row = document.querySelector("aside .truncate")!.closest("button")!;
    const dotEl = row.querySelector(".rounded-full")!;
    expect(dotEl.className).toBe(`h-[5px] w-[5px] shrink-0 rounded-full ${dot}`);
    expect(row.className).toContain("bg-primary/8 shadow-[inset_0_0_0_1px_var(--color-primary)]");
  });

  test("file names are shown as text, never as markup", async () => {
    seed({ pairs: [pair("/p/<img src=x onerror=alert(1)>.jpg")], selectedPairIndex: 0 });
    render(<App />);
    expect(document.querySelector("img[src=x]")).toBeNull();
    expect(screen.getAllByText("<img src=x onerror=alert(1)>.jpg").length).toBe(1);
  });
});

describe("source panel and metadata", () => {
  const meta = (model: string): PhotoMetadata =>
    ({
      camera: { make: null, model, serialNumber: null },
      lens: null, exposure: null, gps: null, datetime: null, copyright: null,
      iccProfile: null, rawFields: {},
    }) as PhotoMetadata;

  test("reads the selected original; late answers after a change are dropped", async () => {
    answers.read_metadata = () => HOLD;
    seed({ pairs: [pair("/p/a.jpg"), pair("/p/b.jpg")], selectedPairIndex: 0 });
    render(<App />);
    await settle();
    const first = of("read_metadata")[0];
    expect(first.args).toEqual({ path: "/p/a.jpg" });
    await click(screen.getByText("b"));
    const second = of("read_metadata")[1];
    await act(async () => {
      second.resolve(meta("B-cam"));
      first.resolve(meta("A-cam"));
      await flush();
    });
    expect(state().sourceMetadata?.camera?.model).toBe("B-cam");
    expect(screen.getAllByText("B-cam")).toHaveLength(2);
  });

  test("a failed read logs even when cancelled, and stores null only when current", async () => {
    answers.read_metadata = () => HOLD;
    seed({ pairs: [pair("/p/a.jpg"), pair("/p/b.jpg")], selectedPairIndex: 0, sourceMetadata: meta("keep") });
    render(<App />);
    await settle();
    await click(screen.getByText("b"));
    await act(async () => {
      of("read_metadata")[0].reject("File not found: /p/a.jpg");
      await flush();
    });
    expect(errors).toHaveBeenCalledWith("[useAutoMetadata] Failed to read metadata:", "File not found: /p/a.jpg");
    await act(async () => {
      of("read_metadata")[1].reject("gone");
      await flush();
    });
    expect(state().sourceMetadata).toBeNull();
    expect(screen.getAllByText("No metadata available")).toHaveLength(2);
  });

  test("choosing the edited copy: filter, format line, status kept, original read again", async () => {
    answers["plugin:dialog|open"] = () => "/p/photo.final.png";
    seed({ pairs: [pair("/p/a.jpg")], selectedPairIndex: 0, pairStatuses: { 0: "done" } });
    render(<App />);
    await settle();
    await click(screen.getByRole("button", { name: "Select AI-edited photo" }));
    expect(of("plugin:dialog|open")[0].json).toBe(
      '{"options":{"multiple":false,"filters":[{"name":"Images","extensions":["jpg","jpeg","png","tiff","tif","webp","heic","heif","avif","jxl"]}]}}',
    );
    expect(state().pairs).toEqual([pair("/p/a.jpg", "/p/photo.final.png")]);
    expect(state().pairStatuses).toEqual({ 0: "done" });
    expect(screen.getByText("No EXIF").parentElement!.textContent).toBe("PNG · No EXIF");
    expect(screen.getByText("photo.final_final.jpg")).toBeTruthy();
    expect(of("read_metadata").map((c) => c.args)).toEqual([{ path: "/p/a.jpg" }, { path: "/p/a.jpg" }]);
  });

  test("a dialog answered after the list changed lands on its own pair, or nowhere", async () => {
    const held: RecordedCall[] = [];
    answers["plugin:dialog|open"] = () => HOLD;
    seed({ pairs: [pair("/p/a.jpg"), pair("/p/b.jpg"), pair("/p/c.jpg")], selectedPairIndex: 1 });
    render(<App />);
    await click(screen.getByRole("button", { name: "Select AI-edited photo" }));
    held.push(of("plugin:dialog|open")[0]);
    // The pair above goes away and another pair is selected before the answer arrives.
    await act(async () => {
      state().removePair(0);
      state().selectPair(1);
    });
    await act(async () => {
      held[0].resolve("/p/b.png");
      await flush();
    });
    expect(state().pairs).toEqual([pair("/p/b.jpg", "/p/b.png"), pair("/p/c.jpg")]);

    // Opened for c, then c is removed: the answer lands nowhere.
    await click(screen.getByRole("button", { name: "Select AI-edited photo" }));
    const forC = of("plugin:dialog|open")[1];
    await act(async () => state().removePair(1));
    const before = state().pairs;
    await act(async () => {
      forC.resolve("/p/c.png");
      await flush();
    });
    expect(state().pairs).toBe(before);
  });

  test("cancelling the original's dialog changes nothing and reads nothing", async () => {
    answers["plugin:dialog|open"] = () => null;
    seed({ pairs: [pair("", "/p/e.png")], selectedPairIndex: 0 });
    render(<App />);
    await settle();
    const before = state().pairs;
    await click(screen.getByRole("button", { name: "Select original photo" }));
    expect(of("plugin:dialog|open")[0].args).toMatchObject({ options: { multiple: false } });
    expect(state().pairs).toBe(before);
    expect(of("read_metadata")).toHaveLength(0);
  });
});

describe("output panel", () => {
  test("count line: bold count then the rest; one entry keeps the plural", () => {
    const m = {
      camera: { make: "Canon", model: null, serialNumber: null },
      lens: null, exposure: null, gps: null, datetime: null, copyright: null, iccProfile: null, rawFields: {},
    } as PhotoMetadata;
    const { container } = render(<EmbeddedFieldList metadata={m} />);
    const line = container.querySelector(".border-t")!;
    expect(line.textContent).toBe("1 fields will be embedded");
    expect(line.querySelector("b")!.textContent).toBe("1");
  });

  test("null shows the no-metadata text; all-null shows nothing at all", () => {
    const { container, rerender } = render(<EmbeddedFieldList metadata={null} />);
    expect(container.textContent).toBe("No metadata available");
    rerender(
      <EmbeddedFieldList
        metadata={{ camera: null, lens: null, exposure: null, gps: null, datetime: null, copyright: null, iccProfile: null, rawFields: {} }}
      />,
    );
    expect(container.textContent).toBe("");
  });

  test("no edited copy: output.jpg, hint text, generate disabled", async () => {
    seed({ pairs: [pair("/p/a.jpg")], selectedPairIndex: 0 });
    render(<App />);
    expect(screen.getByText("output.jpg")).toBeTruthy();
    expect(screen.getAllByText("Select AI-edited photo")).toHaveLength(2);
    expect((screen.getByRole("button", { name: "Generate JPEG" }) as HTMLButtonElement).disabled).toBe(true);
  });
});

describe("action bar", () => {
  const ready = (n: string) => pair(`/p/${n}.jpg`, `/q/${n}.png`);
  const outFor = (args: Record<string, unknown>) =>
    `${args.outputDir ?? "/q"}/${String(args.editedPath).replace(/^.*\//, "").replace(/\.[^.]+$/, "")}_final.jpg`;

  test("quality select and output folder", async () => {
    const saves: unknown[] = [null, "/Users/ann/Pictures/x.jpg", "/x.jpg", ""];
    answers["plugin:dialog|save"] = () => saves.shift();
    seed({ pairs: [ready("a")], selectedPairIndex: 0 });
    render(<App />);
    const select = screen.getByRole("combobox") as HTMLSelectElement;
    expect([...select.options].map((o) => o.textContent)).toEqual(["95 (Best)", "92", "90", "85", "80"]);
    expect(select.value).toBe("95");
    fireEvent.change(select, { target: { value: "85" } });
    expect(state().jpegQuality).toBe(85);

    const folder = () => screen.getByRole("button", { name: /Output|…/ });
    await click(folder());
    expect(state().outputDir).toBeNull();
    expect(of("plugin:dialog|save")[0].json).toBe('{"options":{"filters":[{"name":"JPEG","extensions":["jpg"]}]}}');
    await click(folder());
    expect(state().outputDir).toBe("/Users/ann/Pictures");
    expect(folder().textContent).toBe("…/ann/Pictures");
    await click(folder());
    expect(of("plugin:dialog|save")[2].args).toEqual({
      options: { defaultPath: "/Users/ann/Pictures", filters: [{ name: "JPEG", extensions: ["jpg"] }] },
    });
    expect(state().outputDir).toBe("");
    expect(folder().textContent).toBe("Output");
    await click(folder());
    expect(of("plugin:dialog|save")[3].args).toMatchObject({ options: { defaultPath: "" } });
    expect(state().outputDir).toBe("");
  });

  test("generate: calls in order, done; failed result and rejection give error with console lines", async () => {
    const results: unknown[] = [
      ok("/q/a_final.jpg"),
      { success: false, outputPath: "", fileSizeBytes: 0, fieldsEmbedded: 0, error: "Edited file not found: /q/a.png" },
    ];
    answers.get_default_output_path = outFor;
    answers.generate_jpeg = () => {
      const r = results.shift();
      if (!r) throw "Failed to decode edited image: bad";
      return r;
    };
    seed({ pairs: [ready("a")], selectedPairIndex: 0, jpegQuality: 90 });
    render(<App />);
    const button = screen.getByRole("button", { name: "Generate JPEG" });
    await click(button);
    expect(calls.filter((c) => c.command !== "read_metadata" && c.command !== "plugin:fs|read_file").map((c) => c.json)).toEqual([
      '{"editedPath":"/q/a.png","outputDir":null}',
      '{"originalPath":"/p/a.jpg","editedPath":"/q/a.png","outputPath":"/q/a_final.jpg","quality":90}',
    ]);
    expect(state().pairStatuses).toEqual({ 0: "done" });
    expect(rowStatuses()).toEqual(["Done"]);
    await click(button);
    expect(state().pairStatuses).toEqual({ 0: "error" });
    expect(errors).toHaveBeenLastCalledWith("[ActionBar] Generate failed:", "Edited file not found: /q/a.png");
    await click(button);
    expect(errors).toHaveBeenLastCalledWith("[ActionBar] Generate error:", "Failed to decode edited image: bad");
    expect(state().isProcessing).toBe(false);
  });

  test("a second press during a run starts nothing; the button shows Generating...", async () => {
    answers.get_default_output_path = outFor;
    answers.generate_jpeg = () => HOLD;
    seed({ pairs: [ready("a")], selectedPairIndex: 0 });
    render(<App />);
    const button = screen.getByRole("button", { name: "Generate JPEG" }) as HTMLButtonElement;
    await click(button);
    expect(button.textContent).toBe("Generating...");
    expect(button.disabled).toBe(true);
    expect(rowStatuses()).toEqual(["Generating..."]);
    // Even a click that slips past the disabled state (a stale handler) starts nothing.
    await act(async () => {
      button.disabled = false;
      fireEvent.click(button);
      await flush();
    });
    expect(of("generate_jpeg")).toHaveLength(1);
    await act(async () => {
      of("generate_jpeg")[0].resolve(ok("/q/a_final.jpg"));
      await flush();
    });
    expect(button.textContent).toBe("Generate JPEG");
  });

  test("All Ready: count, skips done and incomplete, one at a time in list order", async () => {
    answers.get_default_output_path = outFor;
    answers.generate_jpeg = () => HOLD;
    seed({
      pairs: [ready("a"), ready("b"), pair("/p/c.jpg"), ready("d"), ready("e")],
      selectedPairIndex: 0,
      pairStatuses: { 1: "done", 3: "error" },
    });
    render(<App />);
    const all = screen.getByRole("button", { name: "All Ready (3)" });
    await click(all);
    const gens = () => of("generate_jpeg");
    expect(gens().map((c) => (c.args as { editedPath: string }).editedPath)).toEqual(["/q/a.png"]);
    expect(rowStatuses()).toEqual(["Generating...", "Done", "Incomplete", "Error", "Ready"]);
    await act(async () => {
      gens()[0].resolve(ok(""));
      await flush();
    });
    expect(screen.getByRole("button", { name: "All Ready (2)" })).toBeTruthy();
    expect(gens().map((c) => (c.args as { editedPath: string }).editedPath)).toEqual(["/q/a.png", "/q/d.png"]);
    await act(async () => {
      gens()[1].reject("boom");
      await flush();
    });
    await act(async () => {
      gens()[2].resolve(ok(""));
      await flush();
    });
    expect(gens().map((c) => (c.args as { editedPath: string }).editedPath)).toEqual(["/q/a.png", "/q/d.png", "/q/e.png"]);
    expect(rowStatuses()).toEqual(["Done", "Done", "Incomplete", "Error", "Done"]);
    expect(state().isProcessing).toBe(false);
    expect(errors).not.toHaveBeenCalled();
  });

  test("removing a pair mid-run: no phantom Done, nothing stuck, removed pair not generated", async () => {
    answers.get_default_output_path = outFor;
    answers.generate_jpeg = () => HOLD;
    seed({ pairs: [ready("a"), ready("b"), ready("c")], selectedPairIndex: 0 });
    render(<App />);
    await click(screen.getByRole("button", { name: "All Ready (3)" }));
    // a is being generated; remove it, and also b, which waits for its turn.
    await act(async () => {
      state().removePair(0);
      state().removePair(0);
    });
    expect(rowNames()).toEqual(["c"]);
    expect(rowStatuses()).toEqual(["Ready"]);
    await act(async () => {
      of("generate_jpeg")[0].resolve(ok(""));
      await flush();
    });
    expect(rowStatuses()).toEqual(["Generating..."]);
    const edited = of("generate_jpeg").map((c) => (c.args as { editedPath: string }).editedPath);
    expect(edited).toEqual(["/q/a.png", "/q/c.png"]);
    await act(async () => {
      of("generate_jpeg")[1].resolve(ok(""));
      await flush();
    });
    expect(state().pairStatuses).toEqual({ 0: "done" });
    expect(state().isProcessing).toBe(false);
  });

  test("removing the generated pair during Generate JPEG leaves its neighbour untouched", async () => {
    answers.get_default_output_path = outFor;
    answers.generate_jpeg = () => HOLD;
    seed({ pairs: [ready("a"), ready("b")], selectedPairIndex: 0 });
    render(<App />);
    await click(screen.getByRole("button", { name: "Generate JPEG" }));
    await act(async () => state().removePair(0));
    await act(async () => {
      of("generate_jpeg")[0].resolve(ok(""));
      await flush();
    });
    expect(state().pairStatuses).toEqual({});
    expect(rowStatuses()).toEqual(["Ready"]);
  });

  test("a pair completed while All Ready waits is generated with its new copy, status on it", async () => {
    answers.get_default_output_path = outFor;
    answers.generate_jpeg = () => HOLD;
    answers["plugin:dialog|open"] = () => "/q/b.png";
    seed({ pairs: [ready("a"), pair("/p/b.jpg"), ready("c")], selectedPairIndex: 0 });
    render(<App />);
    await click(screen.getByRole("button", { name: "All Ready (2)" }));
    await click(screen.getByText("b"));
    await click(screen.getByRole("button", { name: "Select AI-edited photo" }));
    await act(async () => state().removePair(0)); // a, being generated, goes away
    expect(rowStatuses()).toEqual(["Ready", "Ready"]);
    for (let i = 0; i < 3; i++) {
      await act(async () => {
        of("generate_jpeg")[i].resolve(ok(""));
        await flush();
      });
    }
    const edited = of("generate_jpeg").map((c) => (c.args as { editedPath: string }).editedPath);
    expect(edited).toEqual(["/q/a.png", "/q/b.png", "/q/c.png"]);
    expect(rowStatuses()).toEqual(["Done", "Done"]);
    expect(state().isProcessing).toBe(false);
  });

  test("two edited copies with one stem in one folder: both written, the preview names the file written", async () => {
    answers.get_default_output_path = outFor;
    const written: string[] = [];
    answers.generate_jpeg = (args) => {
      const path = String(args.outputPath).replace(/\.jpg$/, written.length ? `-${written.length + 1}.jpg` : ".jpg");
      written.push(path);
      return ok(path);
    };
    seed({ pairs: [pair("/p/1.jpg", "/q/a.png"), pair("/p/2.jpg", "/q/a.webp")], selectedPairIndex: 1 });
    render(<App />);
    expect(screen.getByText("a_final.jpg")).toBeTruthy();
    await click(screen.getByRole("button", { name: "All Ready (2)" }));
    expect(of("generate_jpeg").map((c) => (c.args as { outputPath: string }).outputPath)).toEqual([
      "/q/a_final.jpg",
      "/q/a_final.jpg",
    ]);
    expect(rowStatuses()).toEqual(["Done", "Done"]);
    expect(screen.getByText("a_final-2.jpg")).toBeTruthy();
    await act(async () => state().selectPair(0));
    expect(screen.getByText("a_final.jpg")).toBeTruthy();
    expect(errors).not.toHaveBeenCalled();
  });

  test("exactly one ready pair: no all-ready button", () => {
    seed({ pairs: [ready("a"), pair("/p/b.jpg")], selectedPairIndex: 1 });
    render(<App />);
    expect(screen.queryByRole("button", { name: /All Ready/ })).toBeNull();
    const bar = screen.getByRole("combobox").closest("div")!.parentElement!;
    expect(within(bar).getAllByRole("button")).toHaveLength(2);
  });
});

describe("settings view", () => {
  test("cards and theme buttons write the store; current marks follow", async () => {
    seed({ view: "settings" });
    render(<App />);
    expect(screen.getByRole("heading", { level: 2 }).textContent).toBe("Settings");
    expect(screen.getAllByRole("heading", { level: 3 }).map((h) => h.textContent)).toEqual([
      "Output Mode", "Default Transfer Mode", "Appearance",
    ]);
    const card = (label: string) => screen.getByText(label).closest("button")!;
    expect(card("Create new file (recommended)").className).toContain("border-primary bg-primary/5");
    await click(card("Overwrite edited file"));
    await click(card("Camera Only"));
    await click(card("Camera Only"));
    expect(state()).toMatchObject({ outputMode: "overwrite", transferMode: "cameraOnly" });
    expect(card("Overwrite edited file").querySelector(".bg-primary-foreground")).toBeTruthy();
    expect(card("Create new file (recommended)").querySelector(".bg-primary-foreground")).toBeNull();
    const themes = ["Light", "Dark", "System"].map((n) => screen.getByRole("button", { name: n }));
    expect(themes[2].className).toContain("bg-primary text-primary-foreground");
    await click(themes[1]);
    expect(state().theme).toBe("dark");
    expect(document.documentElement.classList.contains("dark")).toBe(true);
    expect(themes[1].className).toContain("bg-primary text-primary-foreground");
  });
});
