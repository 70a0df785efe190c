import { Sidebar } from "./Sidebar";
import { WorkspaceMain } from "./WorkspaceMain";

export function WorkspaceView() {
  return (
    <div className="flex h-full overflow-hidden">
      <Sidebar />
      <WorkspaceMain />
    </div>
  );
}
