import { useTranslation } from "react-i18next";
import { generateJpeg, getDefaultOutputPath, outputFilter, saveFileDialog } from "../bridge";
import { currentIndexOf, latestRecord } from "../pairIdentity";
import { useAppStore } from "../store";
import { folderText, parentFolder } from "../text";
import type { PhotoPair, StoredPairStatus } from "../types";

const QUALITIES: [number, string][] = [
  [95, "95 (Best)"],
  [92, "92"],
  [90, "90"],
  [85, "85"],
  [80, "80"],
];

const complete = (pair: PhotoPair | undefined): pair is PhotoPair =>
  !!pair && pair.originalPath !== "" && pair.editedPath !== "";

/**
 * Writes a status to the pair the run started for, at its position in the list as it is now.
 * A pair removed meanwhile gets nothing, so no status lands on a neighbour.
 */
function setStatusOf(pair: PhotoPair, status: StoredPairStatus): void {
  const state = useAppStore.getState();
  const index = currentIndexOf(state.pairs, pair);
  if (index >= 0) state.setPairStatus(index, status);
}

const isRemoved = (pair: PhotoPair) => currentIndexOf(useAppStore.getState().pairs, pair) < 0;

async function chooseOutputFolder(outputDir: string | null): Promise<void> {
  const options = outputDir === null
    ? { filters: [outputFilter()] }
    : { defaultPath: outputDir, filters: [outputFilter()] };
  const chosen = await saveFileDialog(options);
  if (chosen === null || chosen === "") return;
  useAppStore.getState().setOutputDir(parentFolder(chosen));
}

async function generateSelected(
  pair: PhotoPair | undefined,
  outputDir: string | null,
  quality: number,
): Promise<void> {
  const { isProcessing, setProcessing } = useAppStore.getState();
  if (isProcessing || !complete(pair)) return;
  setProcessing(true);
  try {
    setStatusOf(pair, "generating");
    const outputPath = await getDefaultOutputPath(pair.editedPath, outputDir);
    const result = await generateJpeg(pair.originalPath, pair.editedPath, outputPath, quality);
    if (result.success) {
      useAppStore.getState().setWrittenOutput(pair, result.outputPath);
      setStatusOf(pair, "done");
    } else {
      setStatusOf(pair, "error");
      console.error("[ActionBar] Generate failed:", result.error);
    }
  } catch (error) {
    setStatusOf(pair, "error");
    console.error("[ActionBar] Generate error:", error);
  } finally {
    useAppStore.getState().setProcessing(false);
  }
}

async function generateAllReady(
  pairs: PhotoPair[],
  statuses: Record<number, StoredPairStatus>,
  outputDir: string | null,
  quality: number,
): Promise<void> {
  const { isProcessing, setProcessing } = useAppStore.getState();
  if (isProcessing) return;
  setProcessing(true);
  try {
    for (let i = 0; i < pairs.length; i++) {
      if (statuses[i] === "done" || isRemoved(pairs[i])) continue;
      // A photo chosen anew while the run waited is the one generated.
      const pair = latestRecord(pairs[i]);
      if (!complete(pair)) continue;
      setStatusOf(pair, "generating");
      try {
        // Two copies with one stem (a.png, a.webp) ask for one name: the command writes the
        // second beside the first under a free name and returns it.
        const outputPath = await getDefaultOutputPath(pair.editedPath, outputDir);
        const result = await generateJpeg(pair.originalPath, pair.editedPath, outputPath, quality);
        if (result.success) useAppStore.getState().setWrittenOutput(pair, result.outputPath);
        setStatusOf(pair, result.success ? "done" : "error");
      } catch {
        setStatusOf(pair, "error");
      }
    }
  } finally {
    useAppStore.getState().setProcessing(false);
  }
}

export function ActionBar() {
  const { t } = useTranslation();
  const {
    pairs,
    selectedPairIndex,
    jpegQuality,
    setJpegQuality,
    outputDir,
    isProcessing,
    pairStatuses,
  } = useAppStore();
  const selected = selectedPairIndex === null ? undefined : pairs[selectedPairIndex];
  const readyCount = pairs.filter((p, i) => complete(p) && pairStatuses[i] !== "done").length;
  const folder = folderText(outputDir);
  return (
    <div className="flex shrink-0 items-center justify-between border-t border-border bg-(--color-card) px-4 py-2.5">
      <div className="flex items-center gap-3">
        <span className="text-[10px] text-muted-foreground">{t("workspace.quality.label")}</span>
        <select
          className="rounded border border-border bg-secondary px-2 py-1 text-[11px] text-foreground"
          value={jpegQuality}
          onChange={(e) => setJpegQuality(Number(e.target.value))}
        >
          {QUALITIES.map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </select>
        <span className="text-[10px] text-muted-foreground">{t("workspace.output.path")}</span>
        <button
          type="button"
          className="max-w-[200px] truncate rounded border border-border bg-secondary px-2.5 py-1 font-mono text-[10px] text-muted-foreground transition-colors hover:border-primary hover:text-foreground"
          onClick={() => void chooseOutputFolder(outputDir)}
        >
          {folder ?? t("workspace.output.path")}
        </button>
      </div>
      <div className="flex items-center gap-2">
        <button
          type="button"
          className="rounded-lg bg-primary px-4 py-1.5 text-[11px] font-medium text-primary-foreground transition-colors hover:bg-primary/90 disabled:cursor-not-allowed disabled:opacity-40"
          disabled={isProcessing || !complete(selected)}
          onClick={() => void generateSelected(selected, outputDir, jpegQuality)}
        >
          {isProcessing ? t("workspace.generate.generating") : t("workspace.generate.single")}
        </button>
        {readyCount > 1 && (
          <button
            type="button"
            className="rounded-lg bg-success-strong px-4 py-1.5 text-[11px] font-medium text-success-foreground transition-colors hover:bg-success-strong/90 disabled:cursor-not-allowed disabled:opacity-40"
            disabled={isProcessing}
            onClick={() => void generateAllReady(pairs, pairStatuses, outputDir, jpegQuality)}
          >
            {t("workspace.generate.all", { count: readyCount })}
          </button>
        )}
      </div>
    </div>
  );
}
