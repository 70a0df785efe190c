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
  if (present(datetime?.original)) rows.push({ label: "Date", value: formatExifDate(datetime.original) });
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

/** The original's fields that the final JPEG carries, grouped as the output panel lists them. */
export function groupEmbeddedFields(metadata: PhotoMetadata): EmbeddedGroup[] {
  const groups: EmbeddedGroup[] = [];
  const add = (name: string, fields: (EmbeddedField | null)[]) => {
    const kept = fields.filter((f): f is EmbeddedField => f !== null);
    if (kept.length > 0) groups.push({ name, fields: kept });
  };
  const text = (key: string, value: string | null | undefined, show = (v: string) => v) =>
    present(value) ? { key, value: show(value) } : null;
  const num = (key: string, value: number | null | undefined, show: (v: number) => string) =>
    known(value) ? { key, value: show(value) } : null;
  const degrees = (v: number) => `${v.toFixed(6)}°`;

  const { camera, lens, exposure, gps, datetime, copyright } = metadata;
  if (camera) {
    add("Camera", [
      text("Make", camera.make),
      text("Model", camera.model),
      text("Serial", camera.serialNumber),
    ]);
  }
  if (lens) {
    add("Lens", [
      text("Model", lens.model),
      text("Focal", lens.focalLength),
      text("35mm eq", lens.focalLength35mm),
    ]);
  }
  if (exposure) {
    add("Exposure", [
      text("Aperture", exposure.aperture),
      text("Shutter", exposure.shutterSpeed),
      num("ISO", exposure.iso, String),
      text("Comp", exposure.exposureCompensation),
      text("Metering", exposure.meteringMode),
      text("Flash", exposure.flash),
    ]);
  }
  if (gps) {
    add("Location", [
      num("Latitude", gps.latitude, degrees),
      num("Longitude", gps.longitude, degrees),
      num("Altitude", gps.altitude, (v) => `${String(v)}m`),
    ]);
  }
  if (datetime) {
    add("Date/Time", [
      text("Taken", datetime.original, formatExifDate),
      text("Digitized", datetime.digitized, formatExifDate),
      text("Modified", datetime.modified, formatExifDate),
    ]);
  }
  if (copyright) {
    add("Copyright", [text("Artist", copyright.artist), text("Copyright", copyright.copyright)]);
  }
  return groups;
}
