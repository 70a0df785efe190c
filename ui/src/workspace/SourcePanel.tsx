import { useTranslation } from "react-i18next";
import { editedCopiesFilter, openFileDialog, photosFilter } from "../bridge";
import { currentIndexOf, recordReplacement } from "../pairIdentity";
import { PreviewImage } from "../preview";
import { useAppStore } from "../store";
import { fileExtension, fileName } from "../text";
import type { PhotoPair } from "../types";
import { MetadataSummary } from "./MetadataSummary";

type Side = "originalPath" | "editedPath";

/**
 * Opens the single-file dialog for one side of a pair. The answer lands on the pair the dialog
 * was opened for, in the list as it is when the answer arrives, and nowhere if that pair has
 * been removed meanwhile.
 */
async function choosePhoto(pair: PhotoPair, side: Side): Promise<void> {
  const filter = side === "originalPath" ? photosFilter() : editedCopiesFilter();
  const result = await openFileDialog({ multiple: false, filters: [filter] });
  if (typeof result !== "string" || result === "") return;
  useAppStore.setState((state) => {
    const index = currentIndexOf(state.pairs, pair);
    if (index < 0) return state;
    const previous = state.pairs[index];
    const next: PhotoPair = { ...previous, [side]: result };
    recordReplacement(previous, next);
    const pairs = [...state.pairs];
    pairs[index] = next;
    return { pairs };
  });
}

function ChooseButton({ text, onClick }: { text: string; onClick: () => void }) {
  return (
    <button
      type="button"
      className="flex aspect-[16/10] w-full flex-col items-center justify-center gap-2 rounded-md border-[1.5px] border-dashed border-border transition-colors hover:border-primary hover:bg-primary/5"
      onClick={onClick}
    >
      <span className="text-xs text-muted-foreground">{text}</span>
    </button>
  );
}

const HEADER = "mb-2.5 flex items-center gap-1.5 text-[9px] font-semibold uppercase tracking-wide text-muted-foreground";
const PREVIEW = "mb-2.5 aspect-[16/10] w-full rounded-md bg-muted object-cover";

export function SourcePanel({ pair }: { pair: PhotoPair }) {
  const { t } = useTranslation();
  const { sourceMetadata } = useAppStore();
  const originalName = fileName(pair.originalPath);
  const editedName = fileName(pair.editedPath);
  return (
    <div className="flex h-full flex-col overflow-y-auto border-r border-border bg-(--color-card)">
      <section className="border-b border-border p-3.5">
        <div className={HEADER}>
          <span className="h-[5px] w-[5px] rounded-full bg-success" />
          {t("workspace.source.label")}
        </div>
        {pair.originalPath ? (
          <>
            <PreviewImage filePath={pair.originalPath} alt={originalName} className={PREVIEW} />
            <div className="mb-2 text-[11px] font-medium text-foreground">{originalName}</div>
            <MetadataSummary metadata={sourceMetadata} />
          </>
        ) : (
          <ChooseButton
            text={t("workspace.source.selectFile")}
            onClick={() => void choosePhoto(pair, "originalPath")}
          />
        )}
      </section>
      <section className="flex-1 p-3.5">
        <div className={HEADER}>
          <span className="h-[5px] w-[5px] rounded-full bg-[oklch(0.7_0.15_290)]" />
          {t("workspace.ai.label")}
        </div>
        {pair.editedPath ? (
          <>
            <PreviewImage filePath={pair.editedPath} alt={editedName} className={PREVIEW} />
            <div className="text-[11px] font-medium text-foreground">{editedName}</div>
            <div className="mt-0.5 text-[10px] text-muted-foreground">
              {fileExtension(pair.editedPath).toUpperCase()}
              {" \u00B7 "}
              <span className="text-destructive-text">{t("workspace.ai.noExif")}</span>
            </div>
          </>
        ) : (
          <ChooseButton
            text={t("workspace.ai.selectFile")}
            onClick={() => void choosePhoto(pair, "editedPath")}
          />
        )}
      </section>
    </div>
  );
}
