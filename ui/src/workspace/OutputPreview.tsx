import { useTranslation } from "react-i18next";
import { PreviewImage } from "../preview";
import { outputKey, useAppStore } from "../store";
import { fileName, finalFileName, groupEmbeddedFields } from "../text";
import type { PhotoMetadata, PhotoPair } from "../types";

export function EmbeddedFieldList({ metadata }: { metadata: PhotoMetadata | null }) {
  const { t } = useTranslation();
  if (metadata === null) {
    return <div className="text-[10px] text-muted-foreground">{t("workspace.detail.noMetadata")}</div>;
  }
  const groups = groupEmbeddedFields(metadata);
  const count = groups.reduce((sum, group) => sum + group.fields.length, 0);
  const rest = t("workspace.output.fieldsCount", { count }).replace(`${count} `, "");
  return (
    <div className="flex flex-col gap-3">
      {groups.map((group) => (
        <div key={group.name}>
          <div className="mb-1.5 text-[9px] font-semibold uppercase tracking-wide text-muted-foreground">
            {group.name}
          </div>
          <div className="flex flex-col gap-1">
            {group.fields.map((field) => (
              <div key={field.key} className="flex items-baseline justify-between gap-2">
                <span className="text-[10px] text-muted-foreground">{field.key}</span>
                <span className="truncate text-right text-[10px] font-medium text-success-text">{field.value}</span>
              </div>
            ))}
          </div>
        </div>
      ))}
      {count > 0 && (
        <div className="mt-1 border-t border-border pt-2 text-[10px] text-muted-foreground">
          <b className="text-success-text">{count}</b> {rest}
        </div>
      )}
    </div>
  );
}

export function OutputPreview({ pair }: { pair: PhotoPair }) {
  const { t } = useTranslation();
  const sourceMetadata = useAppStore((s) => s.sourceMetadata);
  const written = useAppStore((s) => s.writtenOutputs[outputKey(pair)]);
  return (
    <div className="flex flex-1 flex-col overflow-hidden bg-background">
      <div className="flex items-center justify-between border-b border-border bg-(--color-card) px-4 py-2.5">
        <span className="text-[10px] font-semibold uppercase tracking-wide text-[oklch(0.65_0.15_250)]">
          {t("workspace.output.label")}
        </span>
        <span className="font-mono text-[11px] text-muted-foreground">
          {written ? fileName(written) : pair.editedPath ? finalFileName(pair.editedPath) : "output.jpg"}
        </span>
      </div>
      <div className="flex flex-1 overflow-hidden">
        <div className="flex flex-1 items-center justify-center bg-[oklch(0.12_0_0)] p-5">
          {pair.editedPath ? (
            <PreviewImage
              filePath={pair.editedPath}
              alt="Output preview"
              className="max-h-full max-w-full rounded-md object-contain shadow-lg shadow-black/40"
            />
          ) : (
            <span className="text-sm text-[oklch(0.708_0_0)]">{t("workspace.ai.selectFile")}</span>
          )}
        </div>
        <div className="w-[210px] shrink-0 overflow-y-auto border-l border-border bg-(--color-card) p-3.5">
          <div className="mb-3.5 border-b border-border pb-2 text-[9px] font-semibold uppercase tracking-wide text-success-text">
            {t("workspace.output.embedded")}
          </div>
          <EmbeddedFieldList metadata={sourceMetadata} />
        </div>
      </div>
    </div>
  );
}
