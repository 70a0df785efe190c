// The page's only way to the native side: the shell installs window.__snapmenderInvoke before
// any page script runs; these functions add no transport, retry or error handling of their own.
import type { GenerateResult, PhotoMetadata } from "./types";

export type InvokeArgs = Record<string, unknown>;
export type InvokeOptions = Record<string, unknown>;

declare global {
  interface Window {
    __snapmenderInvoke: (
      command: string,
      args?: InvokeArgs,
      options?: InvokeOptions,
    ) => Promise<unknown>;
  }
}

export interface DialogFilter {
  name: string;
  extensions: string[];
}

export interface DialogOptions {
  multiple?: boolean;
  filters?: DialogFilter[];
  defaultPath?: string;
}

export const PHOTO_EXTENSIONS = [
  "jpg", "jpeg", "png", "tiff", "tif", "webp", "heic", "heif", "avif", "jxl",
  "dng", "cr2", "cr3", "nef", "arw", "raf", "orf",
] as const;

export const photosFilter = (): DialogFilter => ({
  name: "Images",
  extensions: [...PHOTO_EXTENSIONS],
});

export const editedCopiesFilter = (): DialogFilter => ({
  name: "Images",
  extensions: PHOTO_EXTENSIONS.slice(0, 10),
});

export const outputFilter = (): DialogFilter => ({ name: "JPEG", extensions: ["jpg"] });

/** Hands the call to the shell and returns the shell's own promise. */
export function invokeCommand<T>(
  command: string,
  args: InvokeArgs = {},
  options?: InvokeOptions,
): Promise<T> {
  return window.__snapmenderInvoke(command, args, options) as Promise<T>;
}

export async function readMetadata(path: string): Promise<PhotoMetadata> {
  return invokeCommand<PhotoMetadata>("read_metadata", { path });
}

export async function getDefaultOutputPath(
  editedPath: string,
  outputDir?: string | null,
): Promise<string> {
  return invokeCommand<string>("get_default_output_path", {
    editedPath,
    outputDir: outputDir ?? null,
  });
}

export async function generateJpeg(
  originalPath: string,
  editedPath: string,
  outputPath: string,
  quality: number,
): Promise<GenerateResult> {
  return invokeCommand<GenerateResult>("generate_jpeg", {
    originalPath,
    editedPath,
    outputPath,
    quality,
  });
}

export type OpenDialogResult = string | string[] | null;

export async function openFileDialog(options: DialogOptions = {}): Promise<OpenDialogResult> {
  if (typeof options === "object") Object.freeze(options);
  return invokeCommand<OpenDialogResult>("plugin:dialog|open", { options });
}

export async function saveFileDialog(options: DialogOptions = {}): Promise<string | null> {
  if (typeof options === "object") Object.freeze(options);
  return invokeCommand<string | null>("plugin:dialog|save", { options });
}

export async function readFileBytes(
  path: string | URL,
  options?: Record<string, unknown>,
): Promise<Uint8Array> {
  if (path instanceof URL && path.protocol !== "file:") {
    throw new TypeError("Must be a file URL.");
  }
  const result = await invokeCommand<ArrayBuffer | number[]>("plugin:fs|read_file", {
    path: path instanceof URL ? path.toString() : path,
    options,
  });
  return result instanceof ArrayBuffer ? new Uint8Array(result) : Uint8Array.from(result);
}
