import { describe, expect, test, vi } from "vitest";
import { act, render } from "@testing-library/react";
import { initialState, useAppStore, type AppFields } from "../src/store";
import type { PhotoMetadata, PhotoPair } from "../src/types";

const pair = (o: string, e = ""): PhotoPair => ({ originalPath: o, editedPath: e });
const three = () => [pair("/a.jpg"), pair("/b.jpg", "/b.png"), pair("/c.jpg")];
const meta = { camera: null } as unknown as PhotoMetadata;

function seed(fields: Partial<AppFields>) {
  useAppStore.setState({ ...initialState, ...fields });
}
const state = () => useAppStore.getState();

describe("store", () => {
  test("starts from the initial values", () => {
    const s = state();
    expect({
      view: s.view,
      pairs: s.pairs,
      selectedPairIndex: s.selectedPairIndex,
      sourceMetadata: s.sourceMetadata,
      transferMode: s.transferMode,
      outputMode: s.outputMode,
      jpegQuality: s.jpegQuality,
      outputDir: s.outputDir,
      pairStatuses: s.pairStatuses,
      theme: s.theme,
      isProcessing: s.isProcessing,
    }).toEqual({
      view: "workspace",
      pairs: [],
      selectedPairIndex: null,
      sourceMetadata: null,
      transferMode: "full",
      outputMode: "newFile",
      jpegQuality: 95,
      outputDir: null,
      pairStatuses: {},
      theme: "system",
      isProcessing: false,
    });
  });

  type Case = {
    name: string;
    before: Partial<AppFields>;
    act: () => void;
    after: Partial<AppFields>;
  };
  const cases: Case[] = [
    {
      name: "addPhotos on an empty store selects position 0",
      before: {},
      act: () => state().addPhotos(["/a.jpg", "/b.jpg"]),
      after: { pairs: [pair("/a.jpg"), pair("/b.jpg")], selectedPairIndex: 0 },
    },
    {
      name: "addPhotos skips paths held as original or edited copy",
      before: { pairs: [pair("/a.jpg", "/a.png")], selectedPairIndex: 0 },
      act: () => state().addPhotos(["/a.png", "/a.jpg", "/n.jpg"]),
      after: { pairs: [pair("/a.jpg", "/a.png"), pair("/n.jpg")], selectedPairIndex: 0 },
    },
    {
      name: "addPhotos compares only with existing pairs, not within the argument",
      before: {},
      act: () => state().addPhotos(["/a.jpg", "/a.jpg"]),
      after: { pairs: [pair("/a.jpg"), pair("/a.jpg")], selectedPairIndex: 0 },
    },
    {
      name: "addPhotos appends after a selection and keeps it",
      before: { pairs: three(), selectedPairIndex: 2 },
      act: () => state().addPhotos(["/d.jpg"]),
      after: { pairs: [...three(), pair("/d.jpg")], selectedPairIndex: 2 },
    },
    {
      name: "selectPair with another position clears the metadata",
      before: { pairs: three(), selectedPairIndex: 0, sourceMetadata: meta },
      act: () => state().selectPair(1),
      after: { selectedPairIndex: 1, sourceMetadata: null },
    },
    {
      name: "selectPair with the selected position keeps the metadata",
      before: { pairs: three(), selectedPairIndex: 1, sourceMetadata: meta },
      act: () => state().selectPair(1),
      after: { selectedPairIndex: 1, sourceMetadata: meta },
    },
    {
      name: "removePair before the selection keeps the same pair selected and moves statuses",
      before: {
        pairs: three(),
        selectedPairIndex: 2,
        pairStatuses: { 0: "done", 1: "error", 2: "generating" },
      },
      act: () => state().removePair(1),
      after: {
        pairs: [pair("/a.jpg"), pair("/c.jpg")],
        selectedPairIndex: 1,
        pairStatuses: { 0: "done", 1: "generating" },
      },
    },
    {
      name: "removePair of the selected middle pair selects the pair that moved up",
      before: { pairs: three(), selectedPairIndex: 1 },
      act: () => state().removePair(1),
      after: { pairs: [pair("/a.jpg"), pair("/c.jpg")], selectedPairIndex: 1 },
    },
    {
      name: "removePair of the selected last pair selects the new last pair",
      before: { pairs: three(), selectedPairIndex: 2 },
      act: () => state().removePair(2),
      after: { selectedPairIndex: 1 },
    },
    {
      name: "removePair of position 0 with position 2 selected keeps the same pair",
      before: { pairs: three(), selectedPairIndex: 2 },
      act: () => state().removePair(0),
      after: { pairs: [pair("/b.jpg", "/b.png"), pair("/c.jpg")], selectedPairIndex: 1 },
    },
    {
      name: "removePair after the selection leaves it alone",
      before: { pairs: three(), selectedPairIndex: 0, pairStatuses: { 2: "done" } },
      act: () => state().removePair(2),
      after: { selectedPairIndex: 0, pairStatuses: {} },
    },
    {
      name: "removePair of the only pair leaves no selection; addPhotos then selects 0",
      before: { pairs: [pair("/a.jpg")], selectedPairIndex: 0 },
      act: () => {
        state().removePair(0);
        expect(state().selectedPairIndex).toBeNull();
        state().addPhotos(["/z.jpg"]);
      },
      after: { pairs: [pair("/z.jpg")], selectedPairIndex: 0 },
    },
    {
      name: "removePair keeps sourceMetadata",
      before: { pairs: three(), selectedPairIndex: 0, sourceMetadata: meta },
      act: () => state().removePair(0),
      after: { sourceMetadata: meta },
    },
    {
      name: "setPairStatus replaces an entry and leaves the others",
      before: { pairs: three(), pairStatuses: { 1: "error" } },
      act: () => {
        state().setPairStatus(0, "done");
        state().setPairStatus(0, "error");
      },
      after: { pairStatuses: { 0: "error", 1: "error" } },
    },
    {
      name: "a direct write of pairs keeps statuses, selection and metadata",
      before: { pairs: three(), selectedPairIndex: 1, pairStatuses: { 1: "done" }, sourceMetadata: meta },
      act: () => {
        const pairs = [...state().pairs];
        pairs[1] = { ...pairs[1], editedPath: "/b2.png" };
        useAppStore.setState({ pairs });
      },
      after: { selectedPairIndex: 1, pairStatuses: { 1: "done" }, sourceMetadata: meta },
    },
    {
      name: "setters store their argument unchecked",
      before: {},
      act: () => {
        const s = state();
        s.setView("settings");
        s.setTransferMode("cameraOnly");
        s.setOutputMode("overwrite");
        s.setJpegQuality(80);
        s.setOutputDir("");
        s.setTheme("dark");
        s.setProcessing(true);
        s.setSourceMetadata(meta);
      },
      after: {
        view: "settings",
        transferMode: "cameraOnly",
        outputMode: "overwrite",
        jpegQuality: 80,
        outputDir: "",
        theme: "dark",
        isProcessing: true,
        sourceMetadata: meta,
      },
    },
  ];

  test.each(cases)("$name", ({ before, act: run, after }) => {
    seed(before);
    run();
    expect(state()).toMatchObject(after);
  });

  test("addPhotos with no new path writes no field but still notifies", () => {
    seed({ pairs: [pair("/a.jpg")], selectedPairIndex: 0 });
    const before = state();
    const listener = vi.fn();
    const off = useAppStore.subscribe(listener);
    state().addPhotos(["/a.jpg"]);
    off();
    expect(listener).toHaveBeenCalledTimes(1);
    expect(state().pairs).toBe(before.pairs);
    expect(state().pairStatuses).toBe(before.pairStatuses);
  });

  test("selectPair of the selected position makes no write", () => {
    seed({ pairs: three(), selectedPairIndex: 1 });
    const listener = vi.fn();
    const off = useAppStore.subscribe(listener);
    const before = state();
    state().selectPair(1);
    off();
    expect(listener).not.toHaveBeenCalled();
    expect(state()).toBe(before);
  });

  test("writes: identity of the current state stops, listeners in order, once each", () => {
    const order: string[] = [];
    const a = (s: unknown, p: unknown) => order.push(`a:${s !== p}`);
    const b = () => order.push("b");
    const offA = useAppStore.subscribe(a);
    const offA2 = useAppStore.subscribe(a);
    const offB = useAppStore.subscribe(b);
    useAppStore.setState((s) => s);
    expect(order).toEqual([]);
    const before = state();
    useAppStore.setState({});
    expect(state()).not.toBe(before);
    expect(state().pairs).toBe(before.pairs);
    expect(order).toEqual(["a:true", "b"]);
    offA();
    offA2();
    offB();
  });

  test("actions keep their identity across writes", () => {
    const { addPhotos, removePair } = state();
    state().addPhotos(["/x.jpg"]);
    state().setTheme("light");
    expect(state().addPhotos).toBe(addPhotos);
    expect(state().removePair).toBe(removePair);
  });

  test("a selector component renders only when its field changes", () => {
    const themeRenders = vi.fn();
    const wholeRenders = vi.fn();
    function ThemeReader() {
      themeRenders(useAppStore((s) => s.theme));
      return null;
    }
    function WholeReader() {
      wholeRenders(useAppStore().pairs.length);
      return null;
    }
    render(
      <>
        <ThemeReader />
        <WholeReader />
      </>,
    );
    const themeBefore = themeRenders.mock.calls.length;
    const wholeBefore = wholeRenders.mock.calls.length;
    act(() => state().addPhotos(["/q.jpg"]));
    expect(themeRenders.mock.calls.length).toBe(themeBefore);
    expect(wholeRenders.mock.calls.length).toBe(wholeBefore + 1);
    act(() => state().setTheme("dark"));
    expect(themeRenders.mock.calls.length).toBe(themeBefore + 1);
  });
});
