import { describe, expect, test } from "vitest";
import {
  fileExtension,
  fileName,
  fileStem,
  finalFileName,
  folderText,
  formatExifDate,
  groupEmbeddedFields,
  parentFolder,
  summaryRows,
} from "../src/text";
import { pairName, shownStatus } from "../src/workspace/PairItem";
import type { PhotoMetadata } from "../src/types";

const empty: PhotoMetadata = {
  camera: null,
  lens: null,
  exposure: null,
  gps: null,
  datetime: null,
  copyright: null,
  iccProfile: null,
  rawFields: {},
};
const md = (over: Partial<PhotoMetadata>): PhotoMetadata => ({ ...empty, ...over }) as PhotoMetadata;
const cam = (make: string | null, model: string | null) => ({ camera: { make, model, serialNumber: null } });
const exp = (fields: Partial<NonNullable<PhotoMetadata["exposure"]>>) => ({
  exposure: {
    aperture: null, shutterSpeed: null, iso: null, exposureCompensation: null,
    meteringMode: null, flash: null, ...fields,
  },
});
const gps = (latitude: number | null, longitude: number | null, altitude: number | null = null) => ({
  gps: { latitude, longitude, altitude },
});

describe("path texts", () => {
  test.each([
    ["/Users/ann/Photos/IMG_0042.JPG", "IMG_0042"],
    ["C:\\Photos\\shot.tif", "shot"],
    ["/p/a.b.c.jpg", "a.b.c"],
    ["/p/.jpg", ""],
    ["/p/name.", "name."],
    ["/p/noext", "noext"],
    ["/p/dir/", ""],
    ["mixed\\dir/x.png", "x"],
  ])("fileStem(%j) = %j", (path, stem) => {
    expect(fileStem(path)).toBe(stem);
  });

  test.each([
    ["/p/IMG_0042.png", "IMG_0042_final.jpg"],
    ["/p/x.edit.webp", "x.edit_final.jpg"],
    ["/p/plain", "plain_final.jpg"],
    ["/p/.hidden", "_final.jpg"],
    ["/p/dot.", "dot._final.jpg"],
  ])("finalFileName(%j) = %j", (path, name) => {
    expect(finalFileName(path)).toBe(name);
  });

  test("file name and extension", () => {
    expect(fileName("C:\\a\\b.jpg")).toBe("b.jpg");
    expect(fileName("plain")).toBe("plain");
    expect(fileExtension("/p/photo.final.png").toUpperCase()).toBe("PNG");
    expect(fileExtension("/p/none")).toBe("/p/none");
    expect(fileExtension("/p/x.")).toBe("");
  });

  test.each([
    [null, null],
    ["", null],
    ["/Users/ann/Pictures/out", "\u2026/Pictures/out"],
    ["/Users/ann", "\u2026/Users/ann"],
    ["/ann", "/ann"],
    ["/a/b/", "/a/b/"],
    ["a/b", "a/b"],
    ["C:\\Users\\ann\\out", "\u2026/ann\\out"],
  ])("folderText(%j) = %j", (dir, text) => {
    expect(folderText(dir)).toBe(text);
  });

  test.each([
    ["/Users/ann/Pictures/x.jpg", "/Users/ann/Pictures"],
    ["/x.jpg", ""],
    ["C:\\out\\x.jpg", "C:\\out"],
  ])("parentFolder(%j) = %j", (path, dir) => {
    expect(parentFolder(path)).toBe(dir);
  });

  test.each([
    ["2023:07:14 18:05:33", "2023-07-14 18:05:33"],
    ["2023-07-14 18:05:33", "2023-07-14 18:05:33"],
    ["2023:7:14 18:05:33", "2023:7:14 18:05:33"],
    ["x2023:07:14", "x2023:07:14"],
    ["2023:07:14", "2023-07-14"],
  ])("formatExifDate(%j) = %j", (text, shown) => {
    expect(formatExifDate(text)).toBe(shown);
  });
});

describe("pair rows", () => {
  test.each([
    [{ originalPath: "/p/a.jpg", editedPath: "/p/z.png" }, "a"],
    [{ originalPath: "", editedPath: "/p/z.png" }, "z"],
    [{ originalPath: "/p/.jpg", editedPath: "/p/z.png" }, "Untitled"],
    [{ originalPath: "", editedPath: "" }, "Untitled"],
  ])("name of %j is %j", (pair, name) => {
    expect(pairName(pair)).toBe(name);
  });

  test("shown status", () => {
    expect(shownStatus({ originalPath: "/a", editedPath: "/b" }, undefined)).toBe("ready");
    expect(shownStatus({ originalPath: "/a", editedPath: "" }, undefined)).toBe("incomplete");
    expect(shownStatus({ originalPath: "/a", editedPath: "" }, "done")).toBe("done");
  });
});

describe("metadata summary rows", () => {
  const value = (m: PhotoMetadata, label: string) =>
    summaryRows(m).find((r) => r.label === label)?.value;

  test.each([
    [cam("Canon", "Canon EOS R5"), "Canon Canon EOS R5"],
    [cam(null, "X100V"), "X100V"],
    [cam("", "X100V"), "X100V"],
    [cam("Nikon", ""), "Nikon"],
    [cam(null, null), undefined],
  ])("camera %j", (over, shown) => {
    expect(value(md(over), "Camera")).toBe(shown);
  });

  test.each([
    [48.85837, 2.294481, "48.8584°, 2.2945°"],
    [-33.856784, 151.215297, "-33.8568°, 151.2153°"],
    [0, 0, "0.0000°, 0.0000°"],
    [12.5, null, undefined],
    [null, 3, undefined],
  ])("GPS %j, %j", (lat, lon, shown) => {
    expect(value(md(gps(lat, lon)), "GPS")).toBe(shown);
  });

  test("ISO 0 shown, null not; date formatted; order fixed", () => {
    expect(value(md(exp({ iso: 0 })), "ISO")).toBe("0");
    expect(value(md(exp({ iso: null })), "ISO")).toBeUndefined();
    const full = md({
      ...cam("Sony", "A7"),
      lens: { model: "FE 50", focalLength: null, focalLength35mm: null },
      ...exp({ aperture: "f/1.8", shutterSpeed: "1/200", iso: 100 }),
      datetime: { original: "2023:07:14 18:05:33", digitized: null, modified: null },
      ...gps(1, 2),
      copyright: { artist: "Ann", copyright: "(c) Ann" },
    });
    expect(summaryRows(full)).toEqual([
      { label: "Camera", value: "Sony A7" },
      { label: "Lens", value: "FE 50" },
      { label: "Aperture", value: "f/1.8" },
      { label: "Shutter", value: "1/200" },
      { label: "ISO", value: "100" },
      { label: "Date", value: "2023-07-14 18:05:33" },
      { label: "GPS", value: "1.0000°, 2.0000°" },
      { label: "Artist", value: "Ann" },
      { label: "Copyright", value: "(c) Ann" },
    ]);
  });

  test("null, all-null and all-empty records give no rows", () => {
    expect(summaryRows(null)).toEqual([]);
    expect(summaryRows(empty)).toEqual([]);
    expect(summaryRows(md({ ...cam("", ""), ...exp({ aperture: "" }) }))).toEqual([]);
  });
});

describe("embedded field groups", () => {
  test("groups, order, formatting", () => {
    const m = md({
      camera: { make: "Canon", model: "EOS R5", serialNumber: "" },
      ...exp({ iso: 0, flash: "Off" }),
      gps: { latitude: 48.8584, longitude: -122.4194, altitude: 35 },
      datetime: { original: "2023:07:14 18:05:33", digitized: "2023:07:14", modified: "later" },
      copyright: { artist: null, copyright: "CC" },
    });
    expect(groupEmbeddedFields(m)).toEqual([
      { name: "Camera", fields: [{ key: "Make", value: "Canon" }, { key: "Model", value: "EOS R5" }] },
      { name: "Exposure", fields: [{ key: "ISO", value: "0" }, { key: "Flash", value: "Off" }] },
      {
        name: "Location",
        fields: [
          { key: "Latitude", value: "48.858400°" },
          { key: "Longitude", value: "-122.419400°" },
          { key: "Altitude", value: "35m" },
        ],
      },
      {
        name: "Date/Time",
        fields: [
          { key: "Taken", value: "2023-07-14 18:05:33" },
          { key: "Digitized", value: "2023-07-14" },
          { key: "Modified", value: "later" },
        ],
      },
      { name: "Copyright", fields: [{ key: "Copyright", value: "CC" }] },
    ]);
  });

  test.each([
    [12.5, "12.5m"],
    [-3.25, "-3.25m"],
    [0, "0m"],
  ])("altitude %j shows %j", (altitude, shown) => {
    expect(groupEmbeddedFields(md(gps(null, null, altitude)))[0].fields).toEqual([
      { key: "Altitude", value: shown },
    ]);
  });

  test("zero coordinates, lens names, model-only camera, nothing present", () => {
    expect(groupEmbeddedFields(md(gps(0, 0)))).toEqual([
      { name: "Location", fields: [{ key: "Latitude", value: "0.000000°" }, { key: "Longitude", value: "0.000000°" }] },
    ]);
    expect(groupEmbeddedFields(md(cam(null, "X100V")))).toEqual([
      { name: "Camera", fields: [{ key: "Model", value: "X100V" }] },
    ]);
    expect(
      groupEmbeddedFields(md({ lens: { model: "RF 24-70", focalLength: "50.0 mm", focalLength35mm: "50 mm" } })),
    ).toEqual([
      {
        name: "Lens",
        fields: [
          { key: "Model", value: "RF 24-70" },
          { key: "Focal", value: "50.0 mm" },
          { key: "35mm eq", value: "50 mm" },
        ],
      },
    ]);
    expect(groupEmbeddedFields(md({ ...cam("", null), ...exp({}) }))).toEqual([]);
  });

  test("values only the original's XMP gave are not listed as embedded; the source names their date", () => {
    const m = md({
      ...cam("Canon", "EOS R5"),
      gps: { latitude: 1.5, longitude: 2.5, altitude: null },
      datetime: { original: "2009-01-02T03:04:05", digitized: null, modified: "2009:01:03 00:00:00" },
      xmpOnly: ["datetime.original", "gps.latitude", "gps.longitude", "camera.model"],
    });
    expect(groupEmbeddedFields(m)).toEqual([
      { name: "Camera", fields: [{ key: "Make", value: "Canon" }] },
      { name: "Date/Time", fields: [{ key: "Modified", value: "2009-01-03 00:00:00" }] },
    ]);
    expect(summaryRows(m).find((r) => r.value === "2009-01-02T03:04:05")?.label).toBe("Date (XMP)");
    expect(summaryRows({ ...m, xmpOnly: [] }).find((r) => r.value === "2009-01-02T03:04:05")?.label).toBe("Date");
  });
});
