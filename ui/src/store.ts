import { createStore } from "./createStore";
import type { PhotoMetadata, PhotoPair, StoredPairStatus } from "./types";

export type View = "workspace" | "settings";
export type TransferMode = "full" | "cameraOnly";
export type OutputMode = "newFile" | "overwrite";
export type Theme = "light" | "dark" | "system";

export interface AppFields {
  view: View;
  pairs: PhotoPair[];
  selectedPairIndex: number | null;
  sourceMetadata: PhotoMetadata | null;
  transferMode: TransferMode;
  outputMode: OutputMode;
  jpegQuality: number;
  outputDir: string | null;
  pairStatuses: Record<number, StoredPairStatus>;
  /** The final JPEG really written for a pair, by `outputKey`: it may carry a number ("-2"). */
  writtenOutputs: Record<string, string>;
  theme: Theme;
  isProcessing: boolean;
}

export interface AppActions {
  setView: (view: View) => void;
  addPhotos: (paths: string[]) => void;
  selectPair: (index: number) => void;
  setSourceMetadata: (metadata: PhotoMetadata | null) => void;
  setTransferMode: (mode: TransferMode) => void;
  setOutputMode: (mode: OutputMode) => void;
  setJpegQuality: (quality: number) => void;
  setOutputDir: (dir: string) => void;
  setPairStatus: (index: number, status: StoredPairStatus) => void;
  setWrittenOutput: (pair: PhotoPair, outputPath: string) => void;
  setTheme: (theme: Theme) => void;
  setProcessing: (processing: boolean) => void;
  removePair: (index: number) => void;
}

export type AppState = AppFields & AppActions;

/** A pair's key among the written outputs: its two paths. */
export const outputKey = (pair: PhotoPair): string => JSON.stringify([pair.originalPath, pair.editedPath]);

export const initialState: AppFields = {
  view: "workspace",
  pairs: [],
  selectedPairIndex: null,
  sourceMetadata: null,
  transferMode: "full",
  outputMode: "newFile",
  jpegQuality: 95,
  outputDir: null,
  pairStatuses: {},
  writtenOutputs: {},
  theme: "system",
  isProcessing: false,
};

export const useAppStore = createStore<AppState>((set, get) => ({
  ...initialState,

  setView: (view) => set({ view }),

  addPhotos: (paths) =>
    set((state) => {
      const known = new Set<string>();
      for (const pair of state.pairs) {
        if (pair.originalPath) known.add(pair.originalPath);
        if (pair.editedPath) known.add(pair.editedPath);
      }
      const added: PhotoPair[] = [];
      for (const path of paths) {
        if (!known.has(path)) added.push({ originalPath: path, editedPath: "" });
      }
      if (added.length === 0) return {};
      return {
        pairs: [...state.pairs, ...added],
        selectedPairIndex: state.pairs.length === 0 ? 0 : (state.selectedPairIndex ?? 0),
      };
    }),

  selectPair: (index) => {
    if (index === get().selectedPairIndex) return;
    set({ selectedPairIndex: index, sourceMetadata: null });
  },

  setSourceMetadata: (sourceMetadata) => set({ sourceMetadata }),
  setTransferMode: (transferMode) => set({ transferMode }),
  setOutputMode: (outputMode) => set({ outputMode }),
  setJpegQuality: (jpegQuality) => set({ jpegQuality }),
  setOutputDir: (outputDir) => set({ outputDir }),

  setPairStatus: (index, status) =>
    set((state) => ({ pairStatuses: { ...state.pairStatuses, [index]: status } })),

  setWrittenOutput: (pair, outputPath) =>
    set((state) => ({ writtenOutputs: { ...state.writtenOutputs, [outputKey(pair)]: outputPath } })),

  setTheme: (theme) => set({ theme }),
  setProcessing: (isProcessing) => set({ isProcessing }),

  removePair: (index) =>
    set((state) => {
      const pairs = state.pairs.filter((_, i) => i !== index);
      const pairStatuses: Record<number, StoredPairStatus> = {};
      for (const [key, status] of Object.entries(state.pairStatuses)) {
        const k = Number(key);
        if (k < index) pairStatuses[k] = status;
        else if (k > index) pairStatuses[k - 1] = status;
      }
      let selectedPairIndex = state.selectedPairIndex;
      if (selectedPairIndex !== null) {
        if (selectedPairIndex === index) {
          selectedPairIndex = pairs.length === 0 ? null : Math.min(index, pairs.length - 1);
        } else if (selectedPairIndex > index) {
          selectedPairIndex -= 1;
        }
      }
      return { pairs, pairStatuses, selectedPairIndex };
    }),
}));
