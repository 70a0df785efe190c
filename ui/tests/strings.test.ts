import { describe, expect, test } from "vitest";
import i18n from "../src/i18n";
import { en } from "../src/strings";

function leaves(node: object, prefix = ""): [string, string][] {
  return Object.entries(node).flatMap(([name, value]) =>
    typeof value === "string"
      ? [[prefix + name, value] as [string, string]]
      : leaves(value as object, `${prefix}${name}.`),
  );
}

const SHOWN: [string, string][] = [
  ["appName", "Snapmender"],
  ["nav.settings", "Settings"],
  ["workspace.sidebar.addPhotos", "Add Photos"],
  ["workspace.sidebar.pairs", "Pairs"],
  ["workspace.source.label", "Original (EXIF Source)"],
  ["workspace.source.selectFile", "Select original photo"],
  ["workspace.ai.label", "AI Edit (Pixel Source)"],
  ["workspace.ai.selectFile", "Select AI-edited photo"],
  ["workspace.ai.noExif", "No EXIF"],
  ["workspace.output.label", "Output Preview"],
  ["workspace.output.embedded", "Embedded EXIF"],
  ["workspace.output.fieldsCount", "{{count}} fields will be embedded"],
  ["workspace.output.path", "Output"],
  ["workspace.generate.single", "Generate JPEG"],
  ["workspace.generate.all", "All Ready ({{count}})"],
  ["workspace.generate.generating", "Generating..."],
  ["workspace.quality.label", "Quality"],
  ["workspace.status.ready", "Ready"],
  ["workspace.status.incomplete", "Incomplete"],
  ["workspace.status.done", "Done"],
  ["workspace.status.generating", "Generating..."],
  ["workspace.status.error", "Error"],
  ["workspace.detail.noMetadata", "No metadata available"],
  ["workspace.empty.title", "No photos yet"],
  [
    "workspace.empty.description",
    "Add your original and AI-edited photos to get started. We'll help you transfer camera metadata from originals to edited versions.",
  ],
  ["workspace.empty.addPhotos", "Add Photos"],
  ["settings.title", "Settings"],
  ["settings.output.title", "Output Mode"],
  ["settings.output.newFile", "Create new file (recommended)"],
  ["settings.output.newFileDesc", "Saves as filename_restored.ext"],
  ["settings.output.overwrite", "Overwrite edited file"],
  ["settings.output.overwriteDesc", "Replaces the edited file in place"],
  ["settings.transferMode.title", "Default Transfer Mode"],
  ["settings.transferMode.full", "Full Transfer"],
  ["settings.transferMode.fullDesc", "Copy all metadata fields"],
  ["settings.transferMode.cameraOnly", "Camera Only"],
  ["settings.transferMode.cameraOnlyDesc", "Camera, lens, exposure, GPS, date/time"],
  ["settings.appearance.title", "Appearance"],
  ["settings.appearance.light", "Light"],
  ["settings.appearance.dark", "Dark"],
  ["settings.appearance.system", "System"],
];

const GIVEN: [string, string][] = [
  ["tagline", "Preserve your camera metadata"],
  ["status.processing", "Processing..."],
  ["status.success", "Transfer successful"],
  ["status.error", "Transfer failed"],
  ["status.noMatches", "No matches found"],
  ["dropzone.title", "Drop your photos here"],
  ["dropzone.subtitle", "Or use the buttons below to select files"],
  ["dropzone.hint", "Drop both originals and edited photos \u2014 we'll match them automatically"],
  ["match.title", "Matched Photos"],
  ["match.reason", "Match reason"],
  ["match.rePair", "Re-pair"],
  ["metadata.title", "Metadata Comparison"],
  ["metadata.groups.gps", "Location"],
  ["metadata.groups.dateTime", "Date / Time"],
  ["metadata.status.willCopy", "Will be copied"],
  ["metadata.status.identical", "Already identical"],
  ["metadata.status.conflict", "Different values"],
  ["metadata.status.unsupported", "Not supported"],
  ["metadata.source", "Original"],
  ["metadata.target", "Edited"],
  ["metadata.noValue", "(empty)"],
  ["workspace.output.changePath", "Change"],
  ["workspace.detail.selectOriginal", "Click to select original photo"],
  ["workspace.detail.selectEdited", "Click to select edited photo"],
  ["workspace.actionBar.transferPair", "Transfer This Pair"],
  ["workspace.actionBar.transferAll", "Transfer All ({{count}})"],
  ["settings.transferMode.customDesc", "Select individual fields"],
];

// Keys whose text is their last name as words with initial capitals.
const NAMED = [
  "nav.home", "actions.transfer", "actions.transferAll", "actions.cancel", "actions.confirm",
  "actions.confirmAll", "actions.openFiles", "actions.openFolder", "actions.back",
  "match.confidence.high", "match.confidence.medium", "match.confidence.low", "match.remove",
  "metadata.groups.camera", "metadata.groups.lens", "metadata.groups.exposure",
  "metadata.groups.copyright", "metadata.groups.colorProfile", "metadata.groups.other",
  "workspace.actionBar.prev", "workspace.actionBar.next", "settings.general",
  "settings.transferMode.custom", "settings.appearance.theme",
];
const asWords = (key: string) => {
  const last = key.slice(key.lastIndexOf(".") + 1);
  return last.replace(/([A-Z])/g, " $1").replace(/^./, (c) => c.toUpperCase());
};

describe("string table", () => {
  const table = leaves(en);

  test("holds 92 keys under ten top-level entries in order, no plural variants", () => {
    expect(table).toHaveLength(92);
    expect(Object.keys(en)).toEqual([
      "appName", "tagline", "nav", "actions", "status", "dropzone", "match", "metadata",
      "workspace", "settings",
    ]);
    expect(table.filter(([k]) => /_(one|other|zero|few|many|two)$/.test(k))).toEqual([]);
    expect(table.filter(([, v]) => v.includes("{{count}}"))).toHaveLength(3);
  });

  test("every key is listed exactly once across shown, given and named", () => {
    const listed = [...SHOWN.map(([k]) => k), ...GIVEN.map(([k]) => k), ...NAMED];
    expect(new Set(listed).size).toBe(listed.length);
    expect([...listed].sort()).toEqual(table.map(([k]) => k).sort());
  });

  test.each([...SHOWN, ...GIVEN])("%s reads %j", (key, text) => {
    expect(i18n.t(key)).toBe(text);
  });

  test.each(NAMED)("%s is its last name in words", (key) => {
    expect(i18n.t(key)).toBe(asWords(key));
  });

  test("the rule gives the two stated examples", () => {
    expect(asWords("actions.openFolder")).toBe("Open Folder");
    expect(i18n.t("metadata.groups.colorProfile")).toBe("Color Profile");
  });

  test("count placeholders are filled without a singular form", () => {
    expect(i18n.t("workspace.generate.all", { count: 3 })).toBe("All Ready (3)");
    expect(i18n.t("workspace.output.fieldsCount", { count: 1 })).toBe("1 fields will be embedded");
  });

  test("stays English whatever the browser language, and a missing key shows itself", () => {
    expect(i18n.language).toBe("en");
    expect(i18n.t("no.such.key")).toBe("no.such.key");
  });
});
