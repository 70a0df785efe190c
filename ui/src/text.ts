// Display rules for paths, dates and metadata. Paths may use "/" or "\" as separator.
import type { PhotoMetadata } from "./types";

/** The last path component ("" when the path ends with a separator). */
export function fileName(path: string): string {
  const parts = path.split(/[/\\]/);
  return parts[parts.length - 1];
}

/** The last component without its last extension; a leading or trailing dot is kept. */
export function fileStem(path: string): string {
  return fileName(path).replace(/\.[^.]+$/, "");
}

/** Text after the last "." of the whole path; the whole path when it has none. */
export function fileExtension(path: string): string {
  return path.slice(path.lastIndexOf(".") + 1);
}

/** A leading EXIF date "YYYY:MM:DD" becomes "YYYY-MM-DD"; anything else is unchanged. */
export function formatExifDate(text: string): string {
  return text.replace(/^([0-9]{4}):([0-9]{2}):([0-9]{2})/, "$1-$2-$3");
}

export function finalFileName(path: string): string {
  return fileStem(path) + "_final.jpg";
}

/** The output folder as the action bar shows it; null for "no folder". */
export function folderText(outputDir: string | null): string | null {
  if (!outputDir) return null;
  const tail = /[/\\]([^/\\]+[/\\][^/\\]+)$/.exec(outputDir);
  return tail ? "\u2026/" + tail[1] : outputDir;
}

/** The folder part of a path chosen in the save dialog: everything before its last separator. */
export function parentFolder(path: string): string {
  const cut = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"));
  return cut < 0 ? path : path.slice(0, cut);
}

const present = (text: string | null | undefined): text is string =>
  text !== null && text !== undefined && text !== "";
const known = (n: number | null | undefined): n is number => n !== null && n !== undefined;

export interface SummaryRow {
  label: string;
  value: string;
}

/** The source panel's short summary of the original's metadata. */
export function summaryRows(metadata: PhotoMetadata | null): SummaryRow[] {
  if (!metadata) return [];
  const rows: SummaryRow[] = [];
  const { camera, lens, exposure, datetime, gps, copyright } = metadata;
  if (present(camera?.make)) {
    rows.push({
      label: "Camera",
      value: present(camera.model) ? `${camera.make} ${camera.model}` : camera.make,
    });
  } else if (present(camera?.model)) {
    rows.push({ label: "Camera", value: camera.model });
  }
  if (present(lens?.model)) rows.push({ label: "Lens", value: lens.model });
  if (present(exposure?.aperture)) rows.push({ label: "Aperture", value: exposure.aperture });
  if (present(exposure?.shutterSpeed)) rows.push({ label: "Shutter", value: exposure.shutterSpeed });
  if (known(exposure?.iso)) rows.push({ label: "ISO", value: String(exposure.iso) });
  if (present(datetime?.original)) {
    const label = metadata.xmpOnly?.includes("datetime.original") ? "Date (XMP)" : "Date";
    rows.push({ label, value: formatExifDate(datetime.original) });
  }
  if (known(gps?.latitude) && known(gps?.longitude)) {
    rows.push({
      label: "GPS",
      value: `${gps.latitude.toFixed(4)}°, ${gps.longitude.toFixed(4)}°`,
    });
  }
  if (present(copyright?.artist)) rows.push({ label: "Artist", value: copyright.artist });
  if (present(copyright?.copyright)) rows.push({ label: "Copyright", value: copyright.copyright });
  return rows;
}

export interface EmbeddedField {
  key: string;
  value: string;
}

export interface EmbeddedGroup {
  name: string;
  fields: EmbeddedField[];
}

/**
 * The original's fields that the final JPEG carries, grouped as the output panel lists them. The
 * final holds the original's EXIF, not its XMP: values only XMP gave are left out.
 */
export function groupEmbeddedFields(metadata: PhotoMetadata): EmbeddedGroup[] {
  const groups: EmbeddedGroup[] = [];
  const xmpOnly = new Set(metadata.xmpOnly ?? []);
  const add = (record: string, name: string, fields: [string, EmbeddedField | null][]) => {
    const kept = fields
      .filter(([member]) => !xmpOnly.has(`${record}.${member}`))
      .map(([, f]) => f)
      .filter((f): f is EmbeddedField => f !== null);
    if (kept.length > 0) groups.push({ name, fields: kept });
  };
  const text = (key: string, value: string | null | undefined, show = (v: string) => v) =>
    present(value) ? { key, value: show(value) } : null;
  const num = (key: string, value: number | null | undefined, show: (v: number) => string) =>
    known(value) ? { key, value: show(value) } : null;
  const degrees = (v: number) => `${v.toFixed(6)}°`;

  const { camera, lens, exposure, gps, datetime, copyright } = metadata;
  if (camera) {
    add("camera", "Camera", [
      ["make", text("Make", camera.make)],
      ["model", text("Model", camera.model)],
      ["serialNumber", text("Serial", camera.serialNumber)],
    ]);
  }
  if (lens) {
    add("lens", "Lens", [
      ["model", text("Model", lens.model)],
      ["focalLength", text("Focal", lens.focalLength)],
      ["focalLength35mm", text("35mm eq", lens.focalLength35mm)],
    ]);
  }
  if (exposure) {
    add("exposure", "Exposure", [
      ["aperture", text("Aperture", exposure.aperture)],
      ["shutterSpeed", text("Shutter", exposure.shutterSpeed)],
      ["iso", num("ISO", exposure.iso, String)],
      ["exposureCompensation", text("Comp", exposure.exposureCompensation)],
      ["meteringMode", text("Metering", exposure.meteringMode)],
      ["flash", text("Flash", exposure.flash)],
    ]);
  }
  if (gps) {
    add("gps", "Location", [
      ["latitude", num("Latitude", gps.latitude, degrees)],
      ["longitude", num("Longitude", gps.longitude, degrees)],
      ["altitude", num("Altitude", gps.altitude, (v) => `${String(v)}m`)],
    ]);
  }
  if (datetime) {
    add("datetime", "Date/Time", [
      ["original", text("Taken", datetime.original, formatExifDate)],
      ["digitized", text("Digitized", datetime.digitized, formatExifDate)],
      ["modified", text("Modified", datetime.modified, formatExifDate)],
    ]);
  }
  if (copyright) {
    add("copyright", "Copyright", [
      ["artist", text("Artist", copyright.artist)],
      ["copyright", text("Copyright", copyright.copyright)],
    ]);
  }
  return groups;
}
