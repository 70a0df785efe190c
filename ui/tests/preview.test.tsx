import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { act, render, renderHook } from "@testing-library/react";
import { blobTypeFor, PreviewImage, previewUrlCache, useImageSrc } from "../src/preview";
import { flush, installFakeBridge, type RecordedCall } from "./fakeBridge";

let calls: RecordedCall[];
let blobs: Blob[];
let errors: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  previewUrlCache.clear();
  ({ calls } = installFakeBridge(() => new Promise(() => {}))); // every read held
  blobs = [];
  let n = 0;
  URL.createObjectURL = vi.fn((blob: Blob) => {
    blobs.push(blob);
    return `blob:test/${++n}`;
  });
  errors = vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => errors.mockRestore());

const readsOf = (path: string) => calls.filter((c) => (c.args as { path: string }).path === path);
async function answer(call: RecordedCall, value: unknown, ok = true) {
  await act(async () => {
    if (ok) call.resolve(value);
    else call.reject(value);
    await flush();
  });
}

describe("blob type from extension", () => {
  test.each([
    ["/p/a.jpg", "image/jpeg"],
    ["/p/A.JPG", "image/jpeg"],
    ["/p/a.jpeg", "image/jpeg"],
    ["/p/a.png", "image/png"],
    ["/p/a.webp", "image/webp"],
    ["/p/a.TIF", "image/tiff"],
    ["/p/a.tiff", "image/tiff"],
    ["/p/a.heic", "image/heic"],
    ["/p/a.heif", "image/heif"],
    ["/p/a.avif", "image/avif"],
    ["/p/a.jxl", "image/jxl"],
    ["/p/a.dng", "image/jpeg"],
    ["/p/noext", "image/jpeg"],
    ["/p.d/noext", "image/jpeg"],
    ["/p/trailing.", "image/jpeg"],
    ["/p/a.constructor", "image/jpeg"],
  ])("%s -> %s", (path, type) => {
    expect(blobTypeFor(path)).toBe(type);
  });
});

describe("useImageSrc", () => {
  test("an empty path gives null with no read and no console line", () => {
    const { result } = renderHook(() => useImageSrc(""));
    expect(result.current).toBeNull();
    expect(calls).toHaveLength(0);
    expect(errors).not.toHaveBeenCalled();
  });

  test("a read makes a typed blob, caches its URL, and a second user shows it at once", async () => {
    const first = renderHook(() => useImageSrc("/p/A.PNG"));
    expect(first.result.current).toBeNull();
    expect(readsOf("/p/A.PNG")).toHaveLength(1);
    await answer(calls[0], [1, 2, 3]);
    expect(first.result.current).toBe("blob:test/1");
    expect(blobs[0].type).toBe("image/png");
    expect(new Uint8Array(await blobs[0].arrayBuffer())).toEqual(new Uint8Array([1, 2, 3]));
    expect(previewUrlCache.get("/p/A.PNG")).toBe("blob:test/1");

    const values: (string | null)[] = [];
    renderHook(() => {
      const v = useImageSrc("/p/A.PNG");
      values.push(v);
      return v;
    });
    expect(values[0]).toBe("blob:test/1"); // no placeholder frame
    expect(calls).toHaveLength(1); // no second read
  });

  test("switching to an unread file keeps the old picture until the new read ends", async () => {
    previewUrlCache.set("/p/a.jpg", "blob:cached/a");
    const { result, rerender } = renderHook(({ path }) => useImageSrc(path), {
      initialProps: { path: "/p/a.jpg" },
    });
    expect(result.current).toBe("blob:cached/a");
    rerender({ path: "/p/b.jpg" });
    expect(result.current).toBe("blob:cached/a");
    await answer(readsOf("/p/b.jpg")[0], "read failed", false);
    expect(result.current).toBeNull();
    expect(errors).toHaveBeenCalledWith("[useImageSrc] Failed to read:", "/p/b.jpg", "read failed");
    expect(previewUrlCache.has("/p/b.jpg")).toBe(false);
  });

  test("a late result after switching to a cached file is dropped, a late failure only logged", async () => {
    previewUrlCache.set("/p/c.jpg", "blob:cached/c");
    const { result, rerender } = renderHook(({ path }) => useImageSrc(path), {
      initialProps: { path: "/p/slow.jpg" },
    });
    rerender({ path: "/p/c.jpg" });
    expect(result.current).toBe("blob:cached/c");
    await answer(readsOf("/p/slow.jpg")[0], [9]);
    expect(result.current).toBe("blob:cached/c");
    expect(previewUrlCache.has("/p/slow.jpg")).toBe(false);
    expect(URL.createObjectURL).not.toHaveBeenCalled();

    rerender({ path: "/p/slow2.jpg" });
    rerender({ path: "/p/c.jpg" });
    await answer(readsOf("/p/slow2.jpg")[0], "gone", false);
    expect(errors).toHaveBeenCalledTimes(1);
    expect(result.current).toBe("blob:cached/c");
  });

  test("unmounting during a read caches nothing; mounting again reads again", async () => {
    const first = renderHook(() => useImageSrc("/p/u.jpg"));
    first.unmount();
    await answer(calls[0], [1]);
    expect(previewUrlCache.size).toBe(0);
    renderHook(() => useImageSrc("/p/u.jpg"));
    expect(readsOf("/p/u.jpg")).toHaveLength(2);
  });
});

describe("PreviewImage", () => {
  test("a pulsing placeholder with the caller's classes, then the image", async () => {
    const { container } = render(
      <PreviewImage filePath="/p/<b>x</b>.jpg" alt="/p/<b>x</b>.jpg" className="h-[22px] w-[22px]" />,
    );
    const placeholder = container.firstElementChild!;
    expect(placeholder.tagName).toBe("DIV");
    expect(placeholder.className).toBe("bg-muted animate-pulse h-[22px] w-[22px]");
    await answer(calls[0], [1]);
    const img = container.querySelector("img")!;
    expect(img.getAttribute("src")).toBe("blob:test/1");
    expect(img.getAttribute("alt")).toBe("/p/<b>x</b>.jpg");
    expect(img.className).toBe("h-[22px] w-[22px]");
    expect(container.querySelector("b")).toBeNull();
  });
});
