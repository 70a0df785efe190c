import type { MouseEvent } from "react";
import { useTranslation } from "react-i18next";
import { PreviewImage } from "../preview";
import { useAppStore } from "../store";
import { fileStem } from "../text";
import type { PairStatus, PhotoPair } from "../types";
import { StatusDot } from "./StatusDot";

/** The stored status, else "ready" or "incomplete" from the pair's two paths. */
export function shownStatus(pair: PhotoPair, stored: PairStatus | undefined): PairStatus {
  if (stored) return stored;
  return pair.originalPath && pair.editedPath ? "ready" : "incomplete";
}

export function pairName(pair: PhotoPair): string {
  const source = pair.originalPath || pair.editedPath || "";
  return fileStem(source) || "Untitled";
}

function Thumb({ path }: { path: string }) {
  if (path) {
    return <PreviewImage filePath={path} alt="" className="h-[22px] w-[22px] rounded-[3px] object-cover" />;
  }
  return (
    <div className="flex h-[22px] w-[22px] items-center justify-center rounded-[3px] border border-dashed border-muted-foreground/30 text-[8px] text-muted-foreground">
      +
    </div>
  );
}

export function PairItem({
  pair,
  index,
  isSelected,
  onSelect,
}: {
  pair: PhotoPair;
  index: number;
  isSelected: boolean;
  onSelect: () => void;
}) {
  const { t } = useTranslation();
  const { pairStatuses, removePair } = useAppStore();
  const status = shownStatus(pair, pairStatuses[index]);
  const onRemove = (event: MouseEvent) => {
    event.stopPropagation();
    removePair(index);
  };
  return (
    <button
      type="button"
      className={
        "group flex w-full items-center gap-2 rounded-md px-2 py-1.5 text-left transition-all " +
        (isSelected
          ? "bg-primary/8 shadow-[inset_0_0_0_1px_var(--color-primary)]"
          : "hover:bg-secondary/50")
      }
      onClick={onSelect}
    >
      <div className="flex gap-[2px] shrink-0">
        <Thumb path={pair.originalPath} />
        <Thumb path={pair.editedPath} />
      </div>
      <div className="flex-1 min-w-0">
        <div className="truncate text-[11px] font-medium text-foreground">{pairName(pair)}</div>
        <div className="text-[10px] text-muted-foreground">{t(`workspace.status.${status}`)}</div>
      </div>
      <StatusDot status={status} />
      <span
        className="rounded p-0.5 text-[10px] text-muted-foreground/0 group-hover:text-muted-foreground hover:!text-destructive"
        title="Remove"
        onClick={onRemove}
      >
        {"\u2715"}
      </span>
    </button>
  );
}
