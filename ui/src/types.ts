// Records shared between the page and the application core's commands.

/** One original photo and its AI-edited copy; a path is "" while that photo is not chosen. */
export interface PhotoPair {
  readonly originalPath: string;
  readonly editedPath: string;
}

/** "generating", "done" and "error" are stored; "ready" and "incomplete" are derived. */
export type PairStatus = "ready" | "incomplete" | "generating" | "done" | "error";
export type StoredPairStatus = Extract<PairStatus, "generating" | "done" | "error">;

export interface CameraBodyInfo {
  make: string | null;
  model: string | null;
  serialNumber: string | null;
}

export interface LensInfo {
  model: string | null;
  focalLength: string | null;
  focalLength35mm: string | null;
}

export interface ExposureInfo {
  aperture: string | null;
  shutterSpeed: string | null;
  iso: number | null;
  exposureCompensation: string | null;
  meteringMode: string | null;
  flash: string | null;
}

export interface GpsPositionInfo {
  latitude: number | null;
  longitude: number | null;
  altitude: number | null;
}

export interface DateTimeInfo {
  original: string | null;
  digitized: string | null;
  modified: string | null;
}

export interface CopyrightInfo {
  copyright: string | null;
  artist: string | null;
}

export interface PhotoMetadata {
  camera: CameraBodyInfo | null;
  lens: LensInfo | null;
  exposure: ExposureInfo | null;
  gps: GpsPositionInfo | null;
  datetime: DateTimeInfo | null;
  copyright: CopyrightInfo | null;
  iccProfile: null;
  rawFields: Record<string, string>;
  /** Members ("datetime.original", ...) whose value only the original's XMP holds. */
  xmpOnly?: string[];
}

export interface GenerateResult {
  success: boolean;
  outputPath: string;
  fileSizeBytes: number;
  fieldsEmbedded: number;
  error: string | null;
}
