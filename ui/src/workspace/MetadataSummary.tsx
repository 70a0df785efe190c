import { useTranslation } from "react-i18next";
import { summaryRows } from "../text";
import type { PhotoMetadata } from "../types";

export function MetadataSummary({ metadata }: { metadata: PhotoMetadata | null }) {
  const { t } = useTranslation();
  const rows = summaryRows(metadata);
  if (rows.length === 0) {
    return <div className="text-[10px] text-muted-foreground">{t("workspace.detail.noMetadata")}</div>;
  }
  return (
    <div className="flex flex-col gap-[3px]">
      {rows.map((row) => (
        <div key={row.label} className="flex items-center justify-between">
          <span className="text-[10px] text-muted-foreground">{row.label}</span>
          <span className="text-[10px] font-medium text-foreground/80">{row.value}</span>
        </div>
      ))}
    </div>
  );
}
