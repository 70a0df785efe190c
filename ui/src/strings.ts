// The page's English string table (language "en", namespace "common").
export const en = {
  appName: "Snapmender",
  tagline: "Preserve your camera metadata",
  nav: {
    home: "Home",
    settings: "Settings",
  },
  actions: {
    transfer: "Transfer",
    transferAll: "Transfer All",
    cancel: "Cancel",
    confirm: "Confirm",
    confirmAll: "Confirm All",
    openFiles: "Open Files",
    openFolder: "Open Folder",
    back: "Back",
  },
  status: {
    processing: "Processing...",
    success: "Transfer successful",
    error: "Transfer failed",
    noMatches: "No matches found",
  },
  dropzone: {
    title: "Drop your photos here",
    subtitle: "Or use the buttons below to select files",
    hint: "Drop both originals and edited photos \u2014 we'll match them automatically",
  },
  match: {
    title: "Matched Photos",
    confidence: {
      high: "High",
      medium: "Medium",
      low: "Low",
    },
    reason: "Match reason",
    rePair: "Re-pair",
    remove: "Remove",
  },
  metadata: {
    title: "Metadata Comparison",
    groups: {
      camera: "Camera",
      lens: "Lens",
      exposure: "Exposure",
      gps: "Location",
      dateTime: "Date / Time",
      copyright: "Copyright",
      colorProfile: "Color Profile",
      other: "Other",
    },
    status: {
      willCopy: "Will be copied",
      identical: "Already identical",
      conflict: "Different values",
      unsupported: "Not supported",
    },
    source: "Original",
    target: "Edited",
    noValue: "(empty)",
  },
  workspace: {
    sidebar: {
      addPhotos: "Add Photos",
      pairs: "Pairs",
    },
    source: {
      label: "Original (EXIF Source)",
      selectFile: "Select original photo",
    },
    ai: {
      label: "AI Edit (Pixel Source)",
      selectFile: "Select AI-edited photo",
      noExif: "No EXIF",
    },
    output: {
      label: "Output Preview",
      embedded: "Embedded EXIF",
      fieldsCount: "{{count}} fields will be embedded",
      path: "Output",
      changePath: "Change",
    },
    generate: {
      single: "Generate JPEG",
      all: "All Ready ({{count}})",
      generating: "Generating...",
    },
    quality: {
      label: "Quality",
    },
    status: {
      ready: "Ready",
      incomplete: "Incomplete",
      done: "Done",
      generating: "Generating...",
      error: "Error",
    },
    detail: {
      noMetadata: "No metadata available",
      selectOriginal: "Click to select original photo",
      selectEdited: "Click to select edited photo",
    },
    empty: {
      title: "No photos yet",
      description:
        "Add your original and AI-edited photos to get started. We'll help you transfer camera metadata from originals to edited versions.",
      addPhotos: "Add Photos",
    },
    actionBar: {
      prev: "Prev",
      next: "Next",
      transferPair: "Transfer This Pair",
      transferAll: "Transfer All ({{count}})",
    },
  },
  settings: {
    title: "Settings",
    general: "General",
    output: {
      title: "Output Mode",
      newFile: "Create new file (recommended)",
      newFileDesc: "Saves as filename_restored.ext",
      overwrite: "Overwrite edited file",
      overwriteDesc: "Replaces the edited file in place",
    },
    transferMode: {
      title: "Default Transfer Mode",
      full: "Full Transfer",
      fullDesc: "Copy all metadata fields",
      cameraOnly: "Camera Only",
      cameraOnlyDesc: "Camera, lens, exposure, GPS, date/time",
      custom: "Custom",
      customDesc: "Select individual fields",
    },
    appearance: {
      title: "Appearance",
      light: "Light",
      dark: "Dark",
      system: "System",
      theme: "Theme",
    },
  },
} as const;
