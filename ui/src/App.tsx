import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useAppStore } from "./store";
import { useThemeClass } from "./theme";
import { WorkspaceView } from "./workspace/WorkspaceView";
import { SettingsView } from "./settings/SettingsView";

export function AppLayout({ children }: { children: ReactNode }) {
  const { t } = useTranslation();
  const { view, setView } = useAppStore();
  const onSettings = view === "settings";
  return (
    <div className="flex h-screen flex-col overflow-hidden">
      <header className="flex h-11 shrink-0 items-center justify-between border-b border-border bg-(--color-card) px-4">
        <button
          type="button"
          className="text-sm font-semibold tracking-tight text-foreground hover:text-primary transition-colors"
          onClick={() => setView("workspace")}
        >
          {t("appName")}
        </button>
        <button
          type="button"
          className={
            "rounded-md px-3 py-1.5 text-xs transition-colors " +
            (onSettings
              ? "bg-secondary text-secondary-foreground font-medium"
              : "text-muted-foreground hover:bg-secondary/50 hover:text-foreground")
          }
          onClick={() => setView(onSettings ? "workspace" : "settings")}
        >
          {t("nav.settings")}
        </button>
      </header>
      <main className="flex-1 overflow-hidden">{children}</main>
    </div>
  );
}

export function App() {
  const view = useAppStore((s) => s.view);
  useThemeClass();
  return (
    <AppLayout>
      {view === "workspace" && <WorkspaceView />}
      {view === "settings" && <SettingsView />}
    </AppLayout>
  );
}
