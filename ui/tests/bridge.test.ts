import { beforeEach, describe, expect, test } from "vitest";
import {
  editedCopiesFilter,
  generateJpeg,
  getDefaultOutputPath,
  invokeCommand,
  openFileDialog,
  outputFilter,
  photosFilter,
  readFileBytes,
  readMetadata,
  saveFileDialog,
} from "../src/bridge";
import { installFakeBridge, type RecordedCall } from "./fakeBridge";

let calls: RecordedCall[];
let answer: unknown = null;
beforeEach(() => {
  answer = null;
  ({ calls } = installFakeBridge(() => answer));
});

describe("bridge calls", () => {
  test.each([
    ["readMetadata", () => readMetadata("/p/a.jpg"), "read_metadata", '{"path":"/p/a.jpg"}'],
    [
      "getDefaultOutputPath without folder",
      () => getDefaultOutputPath("/p/a.png"),
      "get_default_output_path",
      '{"editedPath":"/p/a.png","outputDir":null}',
    ],
    [
      "getDefaultOutputPath with null",
      () => getDefaultOutputPath("/p/a.png", null),
      "get_default_output_path",
      '{"editedPath":"/p/a.png","outputDir":null}',
    ],
    [
      "getDefaultOutputPath with empty folder",
      () => getDefaultOutputPath("/p/a.png", ""),
      "get_default_output_path",
      '{"editedPath":"/p/a.png","outputDir":""}',
    ],
    [
      "generateJpeg",
      () => generateJpeg("/o.jpg", "/e.png", "/out/e_final.jpg", 92),
      "generate_jpeg",
      '{"originalPath":"/o.jpg","editedPath":"/e.png","outputPath":"/out/e_final.jpg","quality":92}',
    ],
    ["open dialog without options", () => openFileDialog(), "plugin:dialog|open", '{"options":{}}'],
    [
      "save dialog without a folder",
      () => saveFileDialog({ filters: [outputFilter()] }),
      "plugin:dialog|save",
      '{"options":{"filters":[{"name":"JPEG","extensions":["jpg"]}]}}',
    ],
    [
      "readFileBytes with a path",
      () => readFileBytes("/p/a.jpg"),
      "plugin:fs|read_file",
      '{"path":"/p/a.jpg"}',
    ],
    [
      "readFileBytes with a file URL",
      () => readFileBytes(new URL("file:///p/a%20b.jpg")),
      "plugin:fs|read_file",
      '{"path":"file:///p/a%20b.jpg"}',
    ],
  ])("%s", async (_name, call, command, json) => {
    answer = new ArrayBuffer(0);
    await call();
    expect(calls).toHaveLength(1);
    expect(calls[0].command).toBe(command);
    expect(calls[0].json).toBe(json);
  });

  test("invokeCommand hands its three arguments to the shell and returns its promise's value", async () => {
    const { invoke } = installFakeBridge(() => ({ ok: 1 }));
    const args = { a: 1 };
    const options = { headers: {} };
    const pending = invokeCommand("x", args, options);
    expect(pending).toBe(invoke.mock.results[0].value);
    await expect(pending).resolves.toEqual({ ok: 1 });
    expect(invoke.mock.calls[0]).toEqual(["x", args, options]);
    expect(invoke.mock.calls[0][1]).toBe(args);
  });

  test("a rejection reaches the caller unchanged", async () => {
    installFakeBridge(() => {
      throw "File not found: /gone.jpg";
    });
    await expect(readMetadata("/gone.jpg")).rejects.toBe("File not found: /gone.jpg");
  });

  test("the three filters", () => {
    expect(photosFilter()).toEqual({
      name: "Images",
      extensions: [
        "jpg", "jpeg", "png", "tiff", "tif", "webp", "heic", "heif", "avif", "jxl",
        "dng", "cr2", "cr3", "nef", "arw", "raf", "orf",
      ],
    });
    expect(editedCopiesFilter()).toEqual({
      name: "Images",
      extensions: ["jpg", "jpeg", "png", "tiff", "tif", "webp", "heic", "heif", "avif", "jxl"],
    });
    expect(outputFilter()).toEqual({ name: "JPEG", extensions: ["jpg"] });
  });

  test("dialog options are frozen by the call, nested lists are not", async () => {
    const options = { multiple: true, filters: [photosFilter()] };
    await openFileDialog(options);
    expect(Object.isFrozen(options)).toBe(true);
    expect(() => {
      (options as { multiple: boolean }).multiple = false;
    }).toThrow(TypeError);
    expect(Object.isFrozen(options.filters)).toBe(false);
    const save = { defaultPath: "/out" };
    await saveFileDialog(save);
    expect(Object.isFrozen(save)).toBe(true);
    expect(calls[0].args).toEqual({ options: { multiple: true, filters: [photosFilter()] } });
  });

  test("dialog answers come back as they arrive", async () => {
    answer = ["/a.jpg", "/b.jpg"];
    await expect(openFileDialog({ multiple: true })).resolves.toEqual(["/a.jpg", "/b.jpg"]);
    answer = null;
    await expect(saveFileDialog()).resolves.toBeNull();
  });

  test("readFileBytes gives the same bytes from a raw buffer and from a JSON list", async () => {
    const bytes = [0xff, 0xd8, 0x00, 0x7f, 0x80, 0xff];
    const buffer = new Uint8Array(bytes).buffer;
    answer = buffer;
    const fromBuffer = await readFileBytes("/p/a.jpg");
    expect(fromBuffer.buffer).toBe(buffer);
    answer = bytes;
    const fromList = await readFileBytes("/p/a.jpg");
    expect(fromList).toBeInstanceOf(Uint8Array);
    expect([...fromList]).toEqual(bytes);
    expect([...fromBuffer]).toEqual(bytes);
  });

  test("readFileBytes refuses a URL of another scheme before sending anything", async () => {
    const failure = readFileBytes(new URL("https://example.invalid/a.jpg"));
    await expect(failure).rejects.toThrow(TypeError);
    await expect(failure).rejects.toThrow("Must be a file URL.");
    expect(calls).toHaveLength(0);
  });

  test("readFileBytes passes the caller's options member through", async () => {
    answer = [];
    await readFileBytes("/p/a.jpg", { baseDir: 1 });
    expect(calls[0].args).toEqual({ path: "/p/a.jpg", options: { baseDir: 1 } });
  });
});
