import { useEffect, useState } from "react";
import { readFileBytes } from "./bridge";

/** Page-wide: file path (as given) -> object URL. Only grows; URLs are never revoked. */
export const previewUrlCache = new Map<string, string>();

const BLOB_TYPES: Record<string, string> = {
  jpg: "image/jpeg",
  jpeg: "image/jpeg",
  png: "image/png",
  webp: "image/webp",
  tiff: "image/tiff",
  tif: "image/tiff",
  heic: "image/heic",
  heif: "image/heif",
  avif: "image/avif",
  jxl: "image/jxl",
};

/** Blob type from the text after the last "." of the whole path; JPEG for anything unknown. */
export function blobTypeFor(path: string): string {
  const ext = path.slice(path.lastIndexOf(".") + 1).toLowerCase();
  return Object.hasOwn(BLOB_TYPES, ext) ? BLOB_TYPES[ext] : "image/jpeg";
}

export function useImageSrc(filePath: string): string | null {
  const [src, setSrc] = useState<string | null>(() =>
    filePath ? (previewUrlCache.get(filePath) ?? null) : null,
  );

  useEffect(() => {
    if (!filePath) {
      setSrc(null);
      return;
    }
    const cached = previewUrlCache.get(filePath);
    if (cached !== undefined) {
      setSrc(cached);
      return;
    }
    let cancelled = false;
    readFileBytes(filePath)
      .then((bytes) => {
        if (cancelled) return;
        const blob = new Blob([bytes as Uint8Array<ArrayBuffer>], { type: blobTypeFor(filePath) });
        const url = URL.createObjectURL(blob);
        previewUrlCache.set(filePath, url);
        setSrc(url);
      })
      .catch((error: unknown) => {
        console.error("[useImageSrc] Failed to read:", filePath, error);
        if (!cancelled) setSrc(null);
      });
    return () => {
      cancelled = true;
    };
  }, [filePath]);

  return src;
}

export function PreviewImage({
  filePath,
  alt = "",
  className = "",
}: {
  filePath: string;
  alt?: string;
  className?: string;
}) {
  const src = useImageSrc(filePath);
  if (src) return <img src={src} alt={alt} className={className} />;
  return <div className={"bg-muted animate-pulse " + className} />;
}
