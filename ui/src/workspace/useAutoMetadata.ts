import { useEffect } from "react";
import { readMetadata } from "../bridge";
import { useAppStore } from "../store";

/** Keeps sourceMetadata filled with the metadata of the selected pair's original photo. */
export function useAutoMetadata(): void {
  const selectedPairIndex = useAppStore((s) => s.selectedPairIndex);
  const pairs = useAppStore((s) => s.pairs);
  const setSourceMetadata = useAppStore((s) => s.setSourceMetadata);

  useEffect(() => {
    if (selectedPairIndex === null) {
      setSourceMetadata(null);
      return;
    }
    const path = pairs[selectedPairIndex]?.originalPath ?? "";
    if (!path) {
      setSourceMetadata(null);
      return;
    }
    let cancelled = false;
    readMetadata(path).then(
      (metadata) => {
        if (!cancelled) setSourceMetadata(metadata);
      },
      (error: unknown) => {
        console.error("[useAutoMetadata] Failed to read metadata:", error);
        if (!cancelled) setSourceMetadata(null);
      },
    );
    return () => {
      cancelled = true;
    };
  }, [selectedPairIndex, pairs, setSourceMetadata]);
}
