// Replaced by the full settings view.
export function SettingsView() {
  return <div className="mx-auto max-w-2xl p-6" />;
}
