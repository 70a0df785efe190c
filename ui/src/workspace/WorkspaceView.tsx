// Replaced by the full workspace (pair list, source panel, output panel, action bar).
export function WorkspaceView() {
  return <div className="flex h-full overflow-hidden" />;
}
