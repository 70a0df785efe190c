import { useTranslation } from "react-i18next";
import { useAppStore, type Theme } from "../store";

export function OptionCard<T extends string>({
  value,
  current,
  onChange,
  label,
  description,
}: {
  value: T;
  current: T;
  onChange: (value: T) => void;
  label: string;
  description: string;
}) {
  const selected = current === value;
  return (
    <button
      type="button"
      className={
        "flex w-full items-start gap-3 rounded-lg border p-3 text-left transition-colors " +
        (selected ? "border-primary bg-primary/5" : "border-border hover:border-muted-foreground/50")
      }
      onClick={() => onChange(value)}
    >
      <div
        className={
          "mt-0.5 h-4 w-4 shrink-0 rounded-full border-2 " +
          (selected ? "border-primary bg-primary" : "border-muted-foreground/40")
        }
      >
        {selected && <div className="m-0.5 h-2 w-2 rounded-full bg-primary-foreground" />}
      </div>
      <div>
        <p className="text-sm font-medium text-foreground">{label}</p>
        <p className="text-xs text-muted-foreground">{description}</p>
      </div>
    </button>
  );
}

const THEMES: Theme[] = ["light", "dark", "system"];

export function SettingsView() {
  const { t } = useTranslation();
  const { outputMode, setOutputMode, transferMode, setTransferMode, theme, setTheme } = useAppStore();
  return (
    <div className="mx-auto max-w-2xl p-6">
      <h2 className="mb-6 text-lg font-medium">{t("settings.title")}</h2>
      <div className="space-y-8">
        <section>
          <h3 className="mb-3 text-sm font-medium text-foreground">{t("settings.output.title")}</h3>
          <div className="space-y-2">
            <OptionCard
              value="newFile"
              current={outputMode}
              onChange={setOutputMode}
              label={t("settings.output.newFile")}
              description={t("settings.output.newFileDesc")}
            />
            <OptionCard
              value="overwrite"
              current={outputMode}
              onChange={setOutputMode}
              label={t("settings.output.overwrite")}
              description={t("settings.output.overwriteDesc")}
            />
          </div>
        </section>
        <section>
          <h3 className="mb-3 text-sm font-medium text-foreground">{t("settings.transferMode.title")}</h3>
          <div className="space-y-2">
            <OptionCard
              value="full"
              current={transferMode}
              onChange={setTransferMode}
              label={t("settings.transferMode.full")}
              description={t("settings.transferMode.fullDesc")}
            />
            <OptionCard
              value="cameraOnly"
              current={transferMode}
              onChange={setTransferMode}
              label={t("settings.transferMode.cameraOnly")}
              description={t("settings.transferMode.cameraOnlyDesc")}
            />
          </div>
        </section>
        <section>
          <h3 className="mb-3 text-sm font-medium text-foreground">{t("settings.appearance.title")}</h3>
          <div className="flex gap-2">
            {THEMES.map((value) => (
              <button
                key={value}
                type="button"
                className={
                  "rounded-lg px-4 py-2 text-sm transition-colors " +
                  (theme === value
                    ? "bg-primary text-primary-foreground"
                    : "border border-border bg-background text-foreground hover:bg-secondary")
                }
                onClick={() => setTheme(value)}
              >
                {t(`settings.appearance.${value}`)}
              </button>
            ))}
          </div>
        </section>
      </div>
    </div>
  );
}
