/*
 * Turns an IPTC-IIM block into tags in two walks over its datasets. The first walk looks only for
 * the coded-character-set dataset (1:90) to decide how text is decoded. The second walk makes each
 * tag: record-2 datasets 209–222 holding exactly four bytes become PhotoMechanic tags; other
 * envelope and application datasets are looked up in the static table, and those not found are
 * skipped. Every tag is added through push_charged, whose result can end the walk early.
 */
#include "metadata/iptc.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"

namespace metaweft::metadata::iptc {
namespace {

// One table row. `kind` decides whether the payload is decoded as text or kept as a number or
// binary.
struct IptcDataset {
  const char* name;
  const char* description;
  std::uint8_t record;
  std::uint8_t dataset;
  std::uint8_t kind;  // 0 number or binary, 1 text
};

// clang-format off
constexpr IptcDataset IPTC_DATASETS[] = {
    {"EnvelopeRecordVersion", "Envelope Record Version", 1, 0, 0},
    {"Destination", "Destination", 1, 5, 1},
    {"FileFormat", "File Format", 1, 20, 0},
    {"FileVersion", "File Format Version", 1, 22, 0},
    {"ServiceIdentifier", "Service Identifier", 1, 30, 1},
    {"EnvelopeNumber", "Envelope Number", 1, 40, 1},
    {"EnvelopePriority", "Envelope Priority", 1, 60, 1},
    {"DateSent", "Date Sent", 1, 70, 1},
    {"TimeSent", "Time Sent", 1, 80, 1},
    {"CodedCharacterSet", "Coded Character Set", 1, 90, 0},
    {"ApplicationRecordVersion", "Application Record Version", 2, 0, 0},
    {"ObjectTypeReference", "Object Type Reference", 2, 3, 1},
    {"ObjectAttributeReference", "Object Attribute Reference", 2, 4, 1},
    {"ObjectName", "Object Name (Title)", 2, 5, 1},
    {"EditStatus", "Edit Status", 2, 7, 1},
    {"Urgency", "Urgency", 2, 10, 1},
    {"SubjectReference", "Subject Reference", 2, 12, 1},
    {"Category", "Category", 2, 15, 1},
    {"SupplementalCategories", "Supplemental Categories", 2, 20, 1},
    {"FixtureIdentifier", "Fixture Identifier", 2, 22, 1},
    {"Keywords", "Keywords", 2, 25, 1},
    {"ContentLocationCode", "Content Location Code", 2, 26, 1},
    {"ContentLocationName", "Content Location Name", 2, 27, 1},
    {"ReleaseDate", "Release Date", 2, 30, 1},
    {"ReleaseTime", "Release Time", 2, 35, 1},
    {"ExpirationDate", "Expiration Date", 2, 37, 1},
    {"ExpirationTime", "Expiration Time", 2, 38, 1},
    {"SpecialInstructions", "Special Instructions", 2, 40, 1},
    {"ReferenceService", "Reference Service", 2, 45, 1},
    {"ReferenceDate", "Reference Date", 2, 47, 1},
    {"ReferenceNumber", "Reference Number", 2, 50, 1},
    {"DateCreated", "Date Created", 2, 55, 1},
    {"TimeCreated", "Time Created", 2, 60, 1},
    {"DigitalCreationDate", "Digital Creation Date", 2, 62, 1},
    {"DigitalCreationTime", "Digital Creation Time", 2, 63, 1},
    {"OriginatingProgram", "Originating Program", 2, 65, 1},
    {"ProgramVersion", "Program Version", 2, 70, 1},
    {"ObjectCycle", "Object Cycle", 2, 75, 1},
    {"By-line", "By-line (Author)", 2, 80, 1},
    {"By-lineTitle", "By-line Title", 2, 85, 1},
    {"City", "City", 2, 90, 1},
    {"Sub-location", "Sub-location", 2, 92, 1},
    {"Province-State", "Province/State", 2, 95, 1},
    {"Country-PrimaryLocationCode", "Country Code", 2, 100, 1},
    {"Country-PrimaryLocationName", "Country Name", 2, 101, 1},
    {"OriginalTransmissionReference", "Original Transmission Reference", 2, 103, 1},
    {"Headline", "Headline", 2, 105, 1},
    {"Credit", "Credit", 2, 110, 1},
    {"Source", "Source", 2, 115, 1},
    {"CopyrightNotice", "Copyright Notice", 2, 116, 1},
    {"Contact", "Contact", 2, 118, 1},
    {"Caption-Abstract", "Caption/Abstract", 2, 120, 1},
    {"Writer-Editor", "Writer/Editor", 2, 122, 1},
    {"ImageType", "Image Type", 2, 130, 1},
    {"ImageOrientation", "Image Orientation", 2, 131, 1},
    {"LanguageIdentifier", "Language Identifier", 2, 135, 1},
    {"AudioType", "Audio Type", 2, 150, 1},
    {"ObjectPreviewFileFormat", "Object Preview File Format", 2, 200, 0},
    {"ObjectPreviewFileVersion", "Object Preview File Version", 2, 201, 0},
    {"ObjectPreviewData", "Object Preview Data", 2, 202, 0},
    {"EditStatus", "Edit Status", 2, 7, 1},
    {"EditorialUpdate", "Editorial Update", 2, 8, 1},
    {"ObjectCycle", "Object Cycle", 2, 75, 1},
    {"DocumentNotes", "Document Notes", 2, 230, 1},
    {"LanguageIdentifier", "Language Identifier", 2, 135, 1},
};
// clang-format on

const IptcDataset* find_dataset(std::uint8_t record, std::uint8_t dataset) {
  // A linear scan in table order; the first row with the same record and number is returned.
  // nullptr means the dataset gives no tag.
  for (const auto& d : IPTC_DATASETS)
    if (d.record == record && d.dataset == dataset) return &d;
  return nullptr;
}

// One dataset as the walk hands it out; `data` is a view into the block, not a copy.
struct Dataset {
  std::uint8_t record;
  std::uint8_t number;
  ByteSpan data;
};

// Walks the datasets in block order; the callback returns false to stop.
template <class F>
void walk(ByteSpan d, F&& f) {
  std::size_t p = 0;
  while (p < d.size()) {
    // Bytes before a 0x1C marker are skipped one at a time. The walk ends when fewer than 6 bytes
    // remain from p. For example, in a 10-byte block, a stray byte at p=5 ends it because
    // 5+6=11>10.
    if (d[p] != 0x1C) {
      if (std::uint64_t(p) + 1 + 5 > d.size()) return;
      ++p;
      continue;
    }
    // A header is the marker, the record number, the dataset number and a big-endian two-byte
    // length at p+3, so the payload starts at p+5.
    auto len = get_u16be(d, p + 3);
    if (!len || (*len & 0x8000)) return;  // extended-length datasets are not read
    const std::uint64_t e = std::uint64_t(p) + 5 + *len;
    // A payload that runs past the block ends the walk; no partial dataset is handed out.
    if (e > d.size()) return;
    if (!f(Dataset{d[p + 1], d[p + 2], d.subspan(p + 5, *len)})) return;
    // Fewer than 5 bytes after this dataset cannot hold another header. For example, with e=98 in
    // a 100-byte block, the walk stops.
    if (e + 5 > d.size()) return;
    p = static_cast<std::size_t>(e);
  }
}

// Text payloads may be padded with NULs; only trailing ones are removed.
std::string trim_nuls(std::string s) {
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

// Formats the four-byte PhotoMechanic values, which are signed.
std::optional<std::string> photo_mechanic_print(std::uint8_t dataset, std::int32_t v) {
  switch (dataset) {
    case 209: case 210: case 211: case 212: {
      char buf[64];
      // The crop values are fixed point with 65536 meaning 100%, so dividing by 655.36 gives a
      // percentage. For example, 32768 prints "50.000%".
      std::snprintf(buf, sizeof buf, "%.3f%%", double(v) / 655.36);
      return std::string(buf);
    }
    case 216:
      // Rotation codes 1, 2 and 3 map to degrees; any other value prints "0".
      return std::string(v == 1 ? "90" : v == 2 ? "180" : v == 3 ? "270" : "0");
    case 221: return std::string(v != 0 ? "Yes" : "No");
    case 222: {
      static constexpr const char* kClass[] = {"0 (None)",         "1 (Winner)",
                                               "2 (Winner alt)",   "3 (Superior)",
                                               "4 (Superior alt)", "5 (Typical)",
                                               "6 (Typical alt)",  "7 (Extras)",
                                               "8 (Trash)"};
      // ColorClass values 0–8 get a label; anything else prints as a bare number.
      if (v >= 0 && v <= 8) return std::string(kClass[v]);
      return std::to_string(v);
    }
    default: return std::to_string(v);
  }
}

// Indexed by dataset number - 209, covering 209 to 222 inclusive. For example, 216 is Rotation and
// 222 is ColorClass.
constexpr const char* kPhotoMechanicNames[] = {
    "RawCropLeft", "RawCropTop", "RawCropRight", "RawCropBottom", "ConstrainedCropWidth",
    "ConstrainedCropHeight", "FrameNum", "Rotation", "CropLeft", "CropTop", "CropRight",
    "CropBottom", "Tagged", "ColorClass"};

}  // namespace

Result<std::vector<Tag>> IptcReader::read(std::span<const std::uint8_t> data) {
  std::vector<Tag> tags;
  // A block of four bytes or fewer cannot hold a dataset header and yields an empty list rather
  // than an error.
  if (data.size() <= 4) return tags;
  bool utf8 = false;
  // Only the first 1:90 dataset counts, because the callback returns false there. It turns on
  // UTF-8 when the payload contains ESC % G, the ISO 2022 escape that designates UTF-8.
  walk(data, [&](const Dataset& ds) {
    if (ds.record == 1 && ds.number == 90) {
      static constexpr std::uint8_t kEsc[] = {0x1B, 0x25, 0x47};
      utf8 = std::search(ds.data.begin(), ds.data.end(), std::begin(kEsc), std::end(kEsc)) !=
             ds.data.end();
      return false;
    }
    return true;
  });
  walk(data, [&](const Dataset& ds) {
    // This test runs before the record filter. Datasets 209–222 of any other size fall through to
    // the table, which has no rows for those numbers, so they give no tag.
    if (ds.record == 2 && ds.number >= 209 && ds.number <= 222 && ds.data.size() == 4) {
      // Read big-endian and reinterpreted as signed, so values of 0x80000000 and above become
      // negative.
      const auto v = static_cast<std::int32_t>(*get_u32be(ds.data, 0));
      const std::string name = kPhotoMechanicNames[ds.number - 209];
      Tag t;
      t.name = name;
      t.description = name;
      t.group = {"PhotoMechanic", "PhotoMechanic", "Image"};
      t.print_value = *photo_mechanic_print(ds.number, v);
      // 0x0200 + number equals record*256 + number for record 2. For example, 222 gives 0x02DE.
      t.id = TagId::numeric(static_cast<std::uint16_t>(0x0200 + ds.number));
      t.raw_value = Value::binary(Bytes(ds.data.begin(), ds.data.end()));
      return formats::misc::push_charged(tags, std::move(t));
    }
    // Only the envelope (1) and application (2) records are read; datasets of other records are
    // passed over without stopping the walk.
    if (ds.record != 1 && ds.record != 2) return true;
    const IptcDataset* row = find_dataset(ds.record, ds.number);
    if (!row) return true;
    Value v;
    if (row->kind == 1) {
      // Text is decoded according to the 1:90 result, so the same bytes can give different strings
      // in blocks with and without the escape.
      v = Value::string(trim_nuls(utf8 ? encoding::decode_utf8_or_latin1(ds.data)
                                       : encoding::latin1_to_utf8(ds.data)));
    } else if (ds.data.size() > 2 || ds.data.empty()) {
      v = Value::binary(Bytes(ds.data.begin(), ds.data.end()));
    } else if (ds.data.size() == 2) {
      v = Value::u16(*get_u16be(ds.data, 0));
    } else {
      v = Value::u8(ds.data[0]);
    }
    Tag t;
    t.name = row->name;
    t.description = row->description;
    t.group = {"IPTC", ds.record == 1 ? "IPTCEnvelope" : "IPTCApplication", "Other"};
    t.print_value = v.to_display_string();
    // For example, Keywords (2:25) gets id 0x0219.
    t.id = TagId::numeric(static_cast<std::uint16_t>(ds.record * 256 + ds.number));
    t.raw_value = std::move(v);
    // Datasets can be five bytes long: each tag pays its way, and the walk ends with the budget.
    return formats::misc::push_charged(tags, std::move(t));
  });
  return tags;
}

}  // namespace metaweft::metadata::iptc
