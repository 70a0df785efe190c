import { useAppStore } from "../store";
import { ActionBar } from "./ActionBar";
import { EmptyState } from "./EmptyState";
import { OutputPreview } from "./OutputPreview";
import { SourcePanel } from "./SourcePanel";
import { useAutoMetadata } from "./useAutoMetadata";

export function WorkspaceMain() {
  useAutoMetadata();
  const { pairs, selectedPairIndex } = useAppStore();
  const pair = selectedPairIndex === null ? undefined : pairs[selectedPairIndex];
  return (
    <div className="flex flex-1 flex-col overflow-hidden">
      {pair === undefined ? (
        <EmptyState />
      ) : (
        <>
          <div className="flex flex-1 overflow-hidden">
            <div className="w-[280px] shrink-0">
              <SourcePanel pair={pair} />
            </div>
            <OutputPreview pair={pair} />
          </div>
          <ActionBar />
        </>
      )}
    </div>
  );
}
