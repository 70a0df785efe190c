import { openFileDialog, photosFilter } from "../bridge";
import { useAppStore } from "../store";

/** The add-photos buttons: a multi-file open dialog whose answer goes to the store. */
export async function addPhotosFromDialog(tag: "[Sidebar]" | "[EmptyState]"): Promise<void> {
  try {
    const result = await openFileDialog({ multiple: true, filters: [photosFilter()] });
    if (result === null) return;
    const paths = Array.isArray(result) ? result : [result];
    if (paths.length === 0) return;
    useAppStore.getState().addPhotos(paths);
  } catch (error) {
    console.error(`${tag} File dialog error:`, error);
  }
}
