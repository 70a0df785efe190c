import { useTranslation } from "react-i18next";
import { useAppStore } from "../store";
import { addPhotosFromDialog } from "./addPhotos";
import { PairItem } from "./PairItem";

export function Sidebar() {
  const { t } = useTranslation();
  const { pairs, selectedPairIndex, selectPair } = useAppStore();
  return (
    <aside className="flex w-[192px] shrink-0 flex-col border-r border-border bg-(--color-card)">
      <div className="border-b border-border px-3 py-2.5 text-[10px] font-semibold uppercase tracking-wide text-muted-foreground">
        {t("workspace.sidebar.pairs")} ({pairs.length})
      </div>
      <div className="flex-1 overflow-y-auto p-1.5">
        <div className="flex flex-col gap-0.5">
          {pairs.map((pair, index) => (
            <PairItem
              key={`${pair.originalPath}-${pair.editedPath}-${index}`}
              pair={pair}
              index={index}
              isSelected={index === selectedPairIndex}
              onSelect={() => selectPair(index)}
            />
          ))}
        </div>
      </div>
      <div className="p-1.5">
        <button
          type="button"
          className="flex w-full items-center justify-center rounded-md border-[1.5px] border-dashed border-border py-2 text-[11px] text-muted-foreground transition-colors hover:border-primary hover:text-primary"
          onClick={() => void addPhotosFromDialog("[Sidebar]")}
        >
          + {t("workspace.sidebar.addPhotos")}
        </button>
      </div>
    </aside>
  );
}
