import { useTranslation } from "react-i18next";
import { addPhotosFromDialog } from "./addPhotos";

export function EmptyState() {
  const { t } = useTranslation();
  return (
    <div className="flex flex-1 flex-col items-center justify-center gap-3 p-10">
      <div className="text-5xl opacity-25">{"\u{1F4F7}"}</div>
      <h2 className="text-base font-medium text-foreground">{t("workspace.empty.title")}</h2>
      <p className="max-w-xs text-center text-[13px] leading-relaxed text-muted-foreground">
        {t("workspace.empty.description")}
      </p>
      <button
        type="button"
        className="mt-2 rounded-lg bg-primary px-6 py-2.5 text-sm font-medium text-primary-foreground transition-colors hover:bg-primary/90"
        onClick={() => void addPhotosFromDialog("[EmptyState]")}
      >
        {t("workspace.empty.addPhotos")}
      </button>
    </div>
  );
}
