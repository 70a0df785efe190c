// Canon CRW raws and CIFF heaps (also inside JPEG APP0): the directory walk, the one-tag
// entries, the multi-field records and the XMP packet after the heap.

#include "formats/canon_raw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/read_budget.hpp"
#include "formats/jpeg_appn.hpp"
#include "metadata/makernotes_canon_fields.hpp"
#include "metadata/xmp.hpp"
#include "metaweft/value.hpp"
#include "tags/canon_sub.hpp"

namespace metaweft::formats::canon_raw {
namespace {

using namespace std::string_view_literals;

// A hostile heap can nest blocks that each span their parent; the walk stops after this many
// directory entries, as the JPEG reader's FreeBytes search does.
constexpr std::uint64_t kMaxEntries = 1u << 20;
// The root block is depth 0 and deeper blocks are ignored, so at most 11 levels are walked.
constexpr unsigned kMaxDepth = 10;
// The Canon array decoders read no position past 51.
constexpr std::size_t kArrayWords = 64;

// Every tag, including those returned by the canon_sub decoders, is placed in this group.
const TagGroup kGroup{"MakerNotes", "MakerNotes", "Camera"};

// ---- tags and number texts ----

Tag make_tag(std::string name, std::string description, TagId id, Value raw, std::string print) {
  // Fields not set here keep Tag's defaults.
  Tag t;
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = kGroup;
  t.id = std::move(id);
  t.raw_value = std::move(raw);
  t.print_value = std::move(print);
  return t;
}

// Every tag is charged to the read's copy budget with its texts (a hostile heap can visit one
// block a million times); past the budget tags are dropped.
bool charge_tag(std::uint64_t text_bytes = 0) { return read_budget::charge_text(sizeof(Tag) + text_bytes); }

void push_text(std::vector<Tag>& out, std::string_view name, std::string text) {
  // The text is charged twice because it is stored both as the raw string value and as the printed
  // text. Over budget, the tag is silently dropped.
  if (!charge_tag(2 * text.size())) return;
  std::string n(name);
  Value raw = Value::string(text);
  out.push_back(make_tag(n, n, TagId::text(n), std::move(raw), std::move(text)));
}

// Whether texts of at least `chars` characters can still be charged: a record whose texts
// would be dropped anyway is not formatted at all.
bool affordable(std::uint64_t chars) {
  // The doubling matches push_text's charge. A refusal is reported through
  // read_budget::note_tags_short.
  if (read_budget::tags_remaining() >= 2 * chars) return true;
  read_budget::note_tags_short();
  return false;
}

void push_value(std::vector<Tag>& out, std::string_view name, Value raw, std::string print) {
  // Only the Tag itself is charged here. The printed text is not charged.
  if (!charge_tag()) return;
  std::string n(name);
  out.push_back(make_tag(n, n, TagId::text(n), std::move(raw), std::move(print)));
}

void push_described(std::vector<Tag>& out, std::string_view name, std::string_view description,
                    double raw, std::string print) {
  if (!charge_tag()) return;
  std::string n(name);
  out.push_back(make_tag(n, std::string(description), TagId::text(n), Value::f64(raw),
                         std::move(print)));
}

using metadata::makernotes::canon_fields::fixed;
using metadata::makernotes::canon_fields::shortest;
// This is a float overload beside the imported canon_fields::shortest, so float fields print
// through value::format_float_positional.
std::string shortest(float x) { return value::format_float_positional(x); }

// Saturating float to integer: NaN gives 0, values beyond the range its end.
std::uint64_t to_u64(double x) {
  // The negated comparison catches NaN along with zero and negatives. The upper constant rounds to
  // 2^64 as a double, so the final cast never overflows.
  if (!(x > 0)) return 0;
  if (x >= 18446744073709551615.0) return UINT64_MAX;
  return static_cast<std::uint64_t>(x);
}

// A whole value below 1,000,000 as an unsigned integer (negative ones as 0), else shortest.
std::string whole_number(float f) {
  const double x = f;
  // For example, 3.0 gives "3", -4.0 gives "0" through to_u64, and 2.5 and 1000000.0 go to
  // shortest.
  if (x < 1000000.0 && x == std::floor(x)) return std::to_string(to_u64(x));
  return shortest(f);
}

using metadata::makernotes::canon_fields::Code;
using metadata::makernotes::canon_fields::code_text;
using metadata::makernotes::canon_fields::named;

// ---- the sixteen records ----

struct Record {
  // A view of one record's bytes in the heap's byte order, plus the output list. Reads past the
  // end give 0, so readers guard each field with has() to avoid emitting zeros for missing bytes.
  ByteSpan b;
  Endian e;
  std::vector<Tag>& out;

  // n counts bytes, not words, so has(4) means two words are present.
  bool has(std::uint64_t n) const { return b.size() >= n; }
  std::uint16_t word(std::uint64_t k) const { return get_u16(b, 2 * k, e).value_or(0); }
  std::int16_t sword(std::uint64_t k) const { return static_cast<std::int16_t>(word(k)); }
  std::uint32_t u32(std::uint64_t at) const { return get_u32(b, at, e).value_or(0); }
  // The 32 bits are copied unchanged into a float.
  float f32(std::uint64_t at) const {
    const std::uint32_t bits = u32(at);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }
  // n signed words from word `first`, joined by blanks.
  std::string signed_list(std::uint64_t first, std::uint64_t n) const {
    std::string s;
    // For example, first=8, n=3 and words -1, 0, 5 give "-1 0 5".
    for (std::uint64_t k = first; k < first + n; ++k) {
      if (k > first) s += ' ';
      s += std::to_string(sword(k));
    }
    return s;
  }
};

void make_and_model(const Record& r) {
  // The whole record is charged, then split at NUL bytes. The first non-empty piece is Make and
  // the second is Model, and the rest is ignored. For example, "Canon\0Canon EOS 10D\0" gives Make
  // "Canon" and Model "Canon EOS 10D". Empty pieces from doubled NULs are skipped.
  if (!read_budget::charge_text(r.b.size())) return;
  const std::string text = encoding::decode_utf8_or_latin1(r.b);
  int piece = 0;
  std::size_t at = 0;
  while (at <= text.size() && piece < 2) {
    std::size_t nul = text.find('\0', at);
    if (nul == std::string::npos) nul = text.size();
    if (nul > at) push_text(r.out, piece++ == 0 ? "Make" : "Model", text.substr(at, nul - at));
    at = nul + 1;
  }
}

void focal_length(const Record& r) {
  // Word 0 is the type, word 1 the focal length, and words 2..3 the focal-plane sizes. Type 0
  // produces no FocalType tag.
  constexpr Code kFocalType[] = {{1, "Fixed"}, {2, "Zoom"}};
  if (!r.has(2)) return;
  const std::uint16_t type = r.word(0);
  if (type != 0) push_text(r.out, "FocalType", named(kFocalType, type));
  if (!r.has(4)) return;
  if (const std::uint16_t f = r.word(1); f != 0) {
    // When the type word is 2 or more, the length is divided by it. For example, f=180 with type 2
    // gives 90 mm.
    const double mm = type >= 2 ? double(f) / type : double(f);
    push_described(r.out, "FocalLength", "Focal Length", mm, std::to_string(to_u64(mm)) + " mm");
  }
  constexpr std::pair<std::string_view, std::string_view> kPlanes[] = {
      {"FocalPlaneXSize", "Focal Plane X Size"}, {"FocalPlaneYSize", "Focal Plane Y Size"}};
  for (std::uint64_t k = 0; k < 2; ++k) {
    if (!r.has(6 + 2 * k)) return;
    const std::uint16_t v = r.word(2 + k);
    // Values below 40 are skipped. The rest are read as thousandths of an inch, so 1000 gives
    // 25.40 mm.
    if (v < 40) continue;
    const double mm = v * 25.4 / 1000;
    push_described(r.out, kPlanes[k].first, kPlanes[k].second, mm, fixed(mm, 2) + " mm");
  }
}

// ShotInfo and CameraSettings go to the maker-note decoders, regrouped.
void canon_array(const Record& r, bool shot_info) {
  std::vector<std::int16_t> words;
  for (std::uint64_t k = 0; k < std::min<std::uint64_t>(r.b.size() / 2, kArrayWords); ++k)
    words.push_back(r.sword(k));
  auto tags = shot_info ? tags::canon_sub::decode_shot_info(words, "CRW")
                        : tags::canon_sub::decode_camera_settings(words);
  for (Tag& t : tags) {
    // The first tag that cannot be charged ends the loop, and all later tags are dropped.
    if (!charge_tag(t.print_value.size())) return;
    t.group = kGroup;
    r.out.push_back(std::move(t));
  }
}

void sensor_info(const Record& r) {
  constexpr std::pair<std::uint8_t, std::string_view> kFields[] = {
      {1, "SensorWidth"},          {2, "SensorHeight"},         {5, "SensorLeftBorder"},
      {6, "SensorTopBorder"},      {7, "SensorRightBorder"},    {8, "SensorBottomBorder"},
      {9, "BlackMaskLeftBorder"},  {10, "BlackMaskTopBorder"},  {11, "BlackMaskRightBorder"},
      {12, "BlackMaskBottomBorder"}};
  for (const auto& [k, name] : kFields) {
    // Field k needs 2k+2 bytes. Because the fields are in ascending order, the first missing one
    // ends the loop. Words 0, 3 and 4 are never reported.
    if (!r.has(2 * std::uint64_t(k) + 2)) return;
    push_text(r.out, name, std::to_string(r.sword(k)));
  }
}

void af_info(const Record& r) {
  // Word 0 is the point count n and words 2..7 are the dimensions. From word 8 come n X positions,
  // then n Y positions, then a bit mask of one bit per point.
  const std::uint64_t n = r.word(0);
  const auto number = [&](std::string_view name, std::uint64_t k) {
    push_text(r.out, name, std::to_string(r.word(k)));
  };
  if (r.has(2)) {
    number("NumAFPoints", 0);
    number("ValidAFPoints", 1);
  }
  constexpr std::pair<std::uint64_t, std::string_view> kFixed[] = {
      {8, "CanonImageWidth"}, {8, "CanonImageHeight"}, {12, "AFImageWidth"},
      {12, "AFImageHeight"},  {16, "AFAreaWidth"},     {16, "AFAreaHeight"}};
  // Each dimension is emitted only while the record reaches the byte count paired with it. The
  // first shortfall ends the loop, so the dimensions are checked two at a time.
  for (std::uint64_t k = 0; k < std::size(kFixed) && r.has(2) && r.has(kFixed[k].first); ++k)
    number(kFixed[k].second, k + 2);
  // The position lists are formatted only for a nonzero count whose texts the budget can still
  // pay.
  if (n == 0 || !affordable(2 * n)) return;
  if (r.has(16 + 2 * n)) push_text(r.out, "AFAreaXPositions", r.signed_list(8, n));
  if (r.has(16 + 4 * n)) push_text(r.out, "AFAreaYPositions", r.signed_list(8 + n, n));
  // The mask takes one word per 16 points, so n=9 gives 1 word and n=19 gives 2.
  const std::uint64_t w = (n + 15) / 16;
  if (!r.has(16 + 4 * n + 2 * w)) return;
  std::uint64_t mask = 0;
  // Word k enters at bit 16*(k%4). For example, n=9 with mask word 0x0005 lists points "0,2".
  for (std::uint64_t k = 0; k < w; ++k) mask |= std::uint64_t(r.word(8 + 2 * n + k)) << (16 * (k % 4));
  std::string points;
  for (std::uint64_t i = 0; i < n; ++i) {
    if (((mask >> (i % 64)) & 1) == 0) continue;
    if (!points.empty()) points += ',';
    points += std::to_string(i);
  }
  // When no point bit is set, the mask's number itself is printed, for example "0".
  push_text(r.out, "AFPointsInFocus", points.empty() ? std::to_string(mask) : points);
}

void file_info(const Record& r) {
  constexpr Code kBracketMode[] = {{0, "Off"}, {1, "AEB"}, {2, "FEB"}, {3, "ISO"}, {4, "WB"}};
  constexpr std::string_view kNames[] = {"BracketMode", "BracketValue", "BracketShotNumber"};
  // Words 2..4 (bytes 4..9) are read as signed. The first is printed through the bracket-mode
  // names and the other two as numbers.
  for (std::uint64_t k = 0; k < 3; ++k) {
    if (!r.has(6 + 2 * k)) return;
    const std::int16_t v = r.sword(2 + k);
    push_value(r.out, kNames[k], Value::i16(v), k == 0 ? named(kBracketMode, v) : std::to_string(v));
  }
}

void white_balance(const Record& r) {
  constexpr std::string_view kNames[] = {
      "WB_RGGBLevelsAuto",     "WB_RGGBLevelsDaylight",    "WB_RGGBLevelsShade",
      "WB_RGGBLevelsCloudy",   "WB_RGGBLevelsTungsten",    "WB_RGGBLevelsFluorescent",
      "WB_RGGBLevelsFlash",    "WB_RGGBLevelsCustom",      "WB_RGGBLevelsKelvin",
      "WB_RGGBBlackLevels"};
  for (std::uint64_t k = 0; k < std::size(kNames); ++k) {
    // Set k is the four signed words 4k..4k+3, so the record must reach 8(k+1) bytes. A short
    // record ends the list at the first incomplete set.
    if (!r.has(8 * (k + 1))) return;
    push_text(r.out, kNames[k], r.signed_list(4 * k, 4));
  }
}

void raw_jpg_info(const Record& r) {
  constexpr Code kQuality[] = {{1, "Economy"}, {2, "Normal"}, {3, "Fine"}, {5, "Superfine"}};
  constexpr Code kSize[] = {{0, "Large"}, {1, "Medium"}, {2, "Small"}};
  constexpr std::string_view kNames[] = {"RawJpgQuality", "RawJpgSize", "RawJpgWidth",
                                         "RawJpgHeight"};
  // Words 0..3 are read in turn. Quality and size print through their code lists and width and
  // height as numbers, while the raw value always keeps the word.
  for (std::uint64_t k = 0; k < 4; ++k) {
    if (!r.has(4 + 2 * k)) return;
    const std::uint16_t v = r.word(k);
    std::string print = k == 0 ? named(kQuality, v) : k == 1 ? named(kSize, v) : std::to_string(v);
    push_value(r.out, kNames[k], Value::u16(v), std::move(print));
  }
}

void image_format(const Record& r) {
  constexpr Code kFormats[] = {{0x10000, "JPEG (lossy)"},
                               {0x10002, "JPEG (non-quantization)"},
                               {0x10003, "JPEG (lossy/non-quantization toggled)"},
                               {0x20001, "CRW"}};
  // The format code is the u32 at byte 0 and the target ratio is the float at byte 4.
  if (!r.has(4)) return;
  push_text(r.out, "FileFormat", named(kFormats, r.u32(0)));
  if (!r.has(8)) return;
  push_text(r.out, "TargetCompressionRatio", whole_number(r.f32(4)));
}

void time_stamp(const Record& r) {
  if (!r.has(4)) return;
  const std::uint32_t seconds = r.u32(0);
  // The raw value keeps the u32 count, and the printed text comes from local_date::utc_datetime.
  push_value(r.out, "DateTimeOriginal", Value::u32(seconds), local_date::utc_datetime(seconds));
  if (!r.has(8)) return;
  // The offset is read as signed seconds and turned into hours. For example, -18000 gives "-5" and
  // 19800 (5.5 hours) goes through shortest.
  const double hours = static_cast<std::int32_t>(r.u32(4)) / 3600.0;
  push_text(r.out, "TimeZoneCode",
            hours == std::floor(hours) ? std::to_string(static_cast<std::int64_t>(hours))
                                       : shortest(hours));
  if (!r.has(12)) return;
  push_text(r.out, "TimeZoneInfo", std::to_string(r.u32(8)));
}

void image_info(const Record& r) {
  if (!r.has(4)) return;
  push_text(r.out, "ImageWidth", std::to_string(r.u32(0)));
  if (!r.has(8)) return;
  push_text(r.out, "ImageHeight", std::to_string(r.u32(4)));
  if (!r.has(12)) return;
  push_text(r.out, "PixelAspectRatio", whole_number(r.f32(8)));
  if (!r.has(16)) return;
  // Rotation is the signed word at byte 12. The three depths follow at 16, 20 and 24, each needing
  // its four bytes.
  push_text(r.out, "Rotation", std::to_string(static_cast<std::int32_t>(r.u32(12))));
  constexpr std::string_view kDepths[] = {"ComponentBitDepth", "ColorBitDepth", "ColorBW"};
  for (std::uint64_t k = 0; k < 3; ++k) {
    if (!r.has(20 + 4 * k)) return;
    push_text(r.out, kDepths[k], std::to_string(r.u32(16 + 4 * k)));
  }
}

void exposure_info(const Record& r) {
  if (!r.has(4)) return;
  push_text(r.out, "ExposureCompensation", shortest(r.f32(0)));
  if (!r.has(8)) return;
  const float tv = r.f32(4);
  push_text(r.out, "ShutterSpeedValue", shortest(tv));
  // Exposure time is 2^-tv, so tv=7 gives 1/128 s. A magnitude of 100 or more, or NaN, gives 0,
  // which keeps pow from overflowing.
  const double t = std::fabs(tv) < 100 ? std::pow(2.0, -double(tv)) : 0.0;
  push_described(r.out, "ExposureTime", "Exposure Time", t, tags::canon_sub::print_exposure_time(t));
  if (!r.has(12)) return;
  // The value is 2^(av/2), so av=5 gives 5.657, printed "5.7". ApertureValue and FNumber carry the
  // same number.
  const double f = std::pow(2.0, double(r.f32(8)) / 2);
  push_text(r.out, "ApertureValue", fixed(f, 1));
  push_described(r.out, "FNumber", "F Number", f, fixed(f, 1));
}

void decoder_table(const Record& r) {
  // Bytes 4..7 are skipped, and the offset and length come from bytes 8 and 12.
  if (!r.has(4)) return;
  push_text(r.out, "DecoderTableNumber", std::to_string(r.u32(0)));
  if (!r.has(12)) return;
  push_text(r.out, "CompressedDataOffset", std::to_string(r.u32(8)));
  if (!r.has(16)) return;
  push_text(r.out, "CompressedDataLength", std::to_string(r.u32(12)));
}

// The records that expand into several tags; false for any other id.
bool parse_ciff_binary_subdir(std::uint16_t id, ByteSpan value, Endian e, std::vector<Tag>& out) {
  // Listed ids return true even when their record is too short to yield a tag. Such ids therefore
  // never reach the one-tag table.
  const Record r{value, e, out};
  switch (id) {
    case 0x080A: make_and_model(r); return true;
    case 0x1029: focal_length(r); return true;
    case 0x102A: canon_array(r, true); return true;
    case 0x102D: canon_array(r, false); return true;
    case 0x1031: sensor_info(r); return true;
    case 0x1038: af_info(r); return true;
    case 0x1093: file_info(r); return true;
    case 0x10A9: white_balance(r); return true;
    case 0x10B5: raw_jpg_info(r); return true;
    case 0x1803: image_format(r); return true;
    case 0x180E: time_stamp(r); return true;
    case 0x1810: image_info(r); return true;
    case 0x1813:
      if (r.has(4)) push_text(out, "FlashGuideNumber", shortest(r.f32(0)));
      if (r.has(8)) push_text(out, "FlashThreshold", shortest(r.f32(4)));
      return true;
    case 0x1814:
      // The stored float is printed with 5 added, so 3.25 gives "8.25".
      if (r.has(4)) push_text(out, "MeasuredEV", fixed(r.f32(0) + 5.0f, 2));
      return true;
    case 0x1818: exposure_info(r); return true;
    case 0x1835: decoder_table(r); return true;
    default: return false;
  }
}

// ---- the one-tag entries ----

enum class Conv : std::uint8_t { None, TargetImage, ColorSpace, Serial, FileNumber, ModelId,
                                 // These values choose how convert() rewrites an entry's display
                                 // text.
                                 SerialFormat, Binary };
struct EntryRow {
  std::uint16_t id;
  std::string_view name;
  std::string_view description;
  Conv conv;
};
// An id missing from this table produces no tag at all.
constexpr EntryRow kEntries[] = {
    {0x0000, "NullRecord", "Null Record", Conv::None},
    {0x0032, "CanonColorInfo1", "Color Info 1", Conv::None},
    {0x0805, "UserComment", "User Comment", Conv::None},
    {0x080B, "CanonFirmwareVersion", "Firmware Version", Conv::None},
    {0x080C, "ComponentVersion", "Component Version", Conv::None},
    {0x080D, "ROMOperationMode", "ROM Operation Mode", Conv::None},
    {0x0810, "OwnerName", "Owner Name", Conv::None},
    {0x0815, "CanonImageType", "Image Type", Conv::None},
    {0x0816, "OriginalFileName", "Original File Name", Conv::None},
    {0x0817, "ThumbnailFileName", "Thumbnail File Name", Conv::None},
    {0x100A, "TargetImageType", "Target Image Type", Conv::TargetImage},
    {0x1010, "ShutterReleaseMethod", "Shutter Release Method", Conv::None},
    {0x1011, "ShutterReleaseTiming", "Shutter Release Timing", Conv::None},
    {0x1016, "ReleaseSetting", "Release Setting", Conv::None},
    {0x101C, "BaseISO", "Base ISO", Conv::None},
    {0x10AE, "ColorTemperature", "Color Temperature", Conv::None},
    {0x10B4, "ColorSpace", "Color Space", Conv::ColorSpace},
    {0x1804, "RecordID", "Record ID", Conv::None},
    {0x1806, "SelfTimerTime", "Self Timer Time", Conv::None},
    {0x1807, "TargetDistanceSetting", "Target Distance Setting", Conv::None},
    {0x180B, "SerialNumber", "Serial Number", Conv::Serial},
    {0x1817, "FileNumber", "File Number", Conv::FileNumber},
    {0x1834, "CanonModelID", "Model ID", Conv::ModelId},
    {0x183B, "SerialNumberFormat", "Serial Number Format", Conv::SerialFormat},
    {0x2005, "RawData", "Raw Data", Conv::Binary},
    {0x2007, "JpgFromRaw", "Jpg From Raw", Conv::Binary},
    {0x2008, "ThumbnailImage", "Thumbnail Image", Conv::Binary},
    {0x3002, "ShootingRecord", "Shooting Record", Conv::None},
    {0x3003, "MeasuredInfo", "Measured Info", Conv::None},
    {0x3004, "ColorInfo", "Color Info", Conv::None},
};

constexpr Code kModels[] = {
    {0x80000000, "EOS Digital Rebel / 300D / Kiss Digital"},
    {0x80000001, "EOS-1D"},
    {0x80000167, "EOS-1DS"},
    {0x80000168, "EOS 10D"},
    {0x80000169, "EOS Digital Rebel / 300D / Kiss Digital"},
    {0x80000170, "EOS Digital Rebel / 300D / Kiss Digital"},
    {0x80000174, "EOS-1D Mark II"},
    {0x80000175, "EOS 20D"},
    {0x80000188, "EOS-1Ds Mark II"},
    {0x80000189, "EOS Digital Rebel XT / 350D / Kiss Digital N"},
    {0x80000213, "EOS 5D"},
    {0x80000232, "EOS-1D Mark II N"},
    {0x80000234, "EOS 30D"},
    {0x80000236, "EOS Digital Rebel XTi / 400D / Kiss Digital X"},
    {0x80000250, "EOS 7D"},
    {0x80000252, "EOS Rebel T1i / 500D / Kiss X3"},
    {0x80000254, "EOS Rebel XS / 1000D / Kiss F"},
    {0x80000261, "EOS 50D"},
    {0x80000270, "EOS Rebel T2i / 550D / Kiss X4"},
    {0x80000285, "EOS Digital Rebel XSi / 450D / Kiss X2"},
    {0x80000286, "EOS-1D Mark III"},
    {0x80000288, "EOS 5D Mark II"},
    {0x80000289, "EOS Digital Rebel / 300D / Kiss Digital"},
};

// An unsigned decimal: one optional "+", then digits only, the number at most `max`.
std::optional<std::uint64_t> parse_unsigned(std::string_view s, std::uint64_t max) {
  // The bound is checked before each step. For example, with max=255: v=25 and d=6 give 25 >
  // 249/10 = 24, which rejects 256, while d=5 gives 25 > 25, which is false, so 255 is accepted.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    if (v > (max - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  return v;
}

std::string hex8(std::uint32_t v, bool upper) {
  char buf[16];
  // The output is "0x" followed by exactly eight hex digits, in upper or lower case.
  std::snprintf(buf, sizeof buf, upper ? "0x%08X" : "0x%08x", v);
  return buf;
}

// The code's text, else the display text unchanged.
std::string coded_or(std::span<const Code> codes, std::optional<std::uint64_t> v,
                     std::string display) {
  // An empty text from code_text means the code is unknown. An unknown code, like an unparsed
  // value, leaves the display text as it was.
  const std::string_view t = v ? code_text(codes, static_cast<std::int64_t>(*v)) : "";
  return t.empty() ? std::move(display) : std::string(t);
}

std::string convert(Conv conv, std::string display) {
  // The display text is parsed once as a 32-bit number for the cases that look up codes.
  const std::optional<std::uint64_t> v32 = parse_unsigned(display, UINT32_MAX);
  switch (conv) {
    case Conv::TargetImage: {
      constexpr Code kTargets[] = {{0, "Real-world Subject"}, {1, "Written Document"}};
      return coded_or(kTargets, v32, std::move(display));
    }
    case Conv::ColorSpace: {
      constexpr Code kSpaces[] = {{1, "sRGB"}, {2, "Adobe RGB"}, {65535, "Uncalibrated"}};
      return coded_or(kSpaces, v32, std::move(display));
    }
    case Conv::Serial: {
      char buf[32];
      // For example, 123456 gives "0000123456". Text that does not parse gives "0000000000".
      std::snprintf(buf, sizeof buf, "%010llu",
                    static_cast<unsigned long long>(parse_unsigned(display, UINT64_MAX).value_or(0)));
      return buf;
    }
    case Conv::FileNumber: {
      // For example, 1001234 gives "100-1234". Values below 10000 and non-numbers stay unchanged.
      const auto v = parse_unsigned(display, UINT64_MAX);
      if (!v || *v < 10000) return display;
      char buf[40];
      std::snprintf(buf, sizeof buf, "%llu-%04llu", static_cast<unsigned long long>(*v / 10000),
                    static_cast<unsigned long long>(*v % 10000));
      return buf;
    }
    case Conv::ModelId: {
      // An unparsed or unlisted id is printed as hex, so an unparsed one gives "0x00000000".
      const auto v = static_cast<std::uint32_t>(v32.value_or(0));
      const std::string_view model = code_text(kModels, v);
      return model.empty() ? hex8(v, true) : std::string(model);
    }
    case Conv::SerialFormat: {
      const auto v = static_cast<std::uint32_t>(v32.value_or(0));
      if (v == 0x90000000) return "Format 1";
      if (v == 0xA0000000) return "Format 2";
      // Values other than the two known formats print as lower-case hex.
      return hex8(v, false);
    }
    case Conv::None:
    case Conv::Binary: break;
  }
  return display;
}

bool printable(std::uint8_t c) {
  // The accepted bytes are graphic ASCII plus space, tab, newline, form feed and carriage return.
  return (c >= 0x21 && c <= 0x7E) || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

// The raw bytes as a binary value; past the copy budget the value holds no bytes.
Value binary_of(ByteSpan bytes) {
  // When the budget refuses the bytes, the value is an empty binary rather than nothing.
  if (!read_budget::charge(bytes.size())) return Value::binary({});
  return Value::binary(Bytes(bytes.begin(), bytes.end()));
}

// The raw value of a table entry by its data type; nothing when a text is past the budget.
std::optional<Value> entry_value(std::uint16_t id, ByteSpan v, Endian e) {
  // Bits 11..13 of the id give the data type. For example, 0x0805 gives 1 (string) and 0x1834
  // gives 3 (u32). Types 4..7 are kept as bytes.
  switch ((id >> 11) & 7) {
    case 0: {
      // Past the budget the record is not even looked at: it stays a binary without bytes.
      if (!read_budget::charge(v.size())) return Value::binary({});
      // Trailing NULs are ignored when deciding. The value is text only when something remains and
      // every remaining byte is printable, and a binary keeps all the bytes, NULs included.
      std::size_t n = v.size();
      while (n > 0 && v[n - 1] == 0) --n;
      bool text = n > 0;
      for (std::size_t i = 0; i < n && text; ++i) text = printable(v[i]);
      if (!text) return Value::binary(Bytes(v.begin(), v.end()));
      return Value::string(std::string(v.begin(), v.begin() + n));
    }
    case 1: {
      // A string past the budget drops the whole entry.
      if (!read_budget::charge_text(v.size())) return std::nullopt;
      std::string s = encoding::decode_utf8_or_latin1(v);
      while (!s.empty() && s.back() == '\0') s.pop_back();
      return Value::string(std::move(s));
    }
    case 2:
      // A value shorter than its type is kept as bytes.
      if (v.size() >= 2) return Value::u16(*get_u16(v, 0, e));
      return binary_of(v);
    case 3:
      if (v.size() >= 4) return Value::u32(*get_u32(v, 0, e));
      return binary_of(v);
    default: return binary_of(v);
  }
}

void table_entry(std::uint16_t id, ByteSpan v, Endian e, bool in_2804, std::vector<Tag>& out) {
  const EntryRow* row = nullptr;
  // This is a linear search, and the last row with a matching id wins.
  for (const EntryRow& r : kEntries)
    if (r.id == id) row = &r;
  if (!row || !charge_tag()) return;
  std::string name(row->name);
  std::string description(row->description);
  // The in_2804 flag renames UserComment when the entry sits directly in block 0x2804.
  if (id == 0x0805 && in_2804) {
    name = "CanonFileDescription";
    description = "File Description";
  }
  // Binary rows print only their size.
  if (row->conv == Conv::Binary) {
    out.push_back(make_tag(std::move(name), std::move(description), TagId::numeric(id),
                           binary_of(v), jpeg::binary_print(v.size())));
    return;
  }
  auto raw = entry_value(id, v, e);
  if (!raw) return;
  std::string print = convert(row->conv, raw->to_display_string());
  // When the budget kept no bytes, the print still states the real size, so the two can differ.
  if (const auto* bin = raw->get_if<Value::Binary>(); bin && bin->bytes.size() != v.size())
    print = "(Binary data " + std::to_string(v.size()) + " bytes)";  // kept without its bytes
  out.push_back(make_tag(std::move(name), std::move(description), TagId::numeric(id),
                         std::move(*raw), std::move(print)));
}

// ---- the directory walk ----

struct Walk {
  // Blocks are walked depth first through parse_ciff_dir, which pushes and pops path. The entries
  // counter is shared by the whole walk.
  ByteSpan data;
  Endian e;
  std::vector<Tag>& out;
  std::uint64_t entries = 0;
  // Byte ranges of the blocks from the root down to the one being walked.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> path;

  // A child whose range equals any enclosing block's is skipped, which breaks direct self-nesting.
  // Other revisits are bounded by depth and kMaxEntries.
  bool on_path(std::uint64_t start, std::uint64_t end) const {
    for (const auto& [s, t] : path)
      if (s == start && t == end) return true;
    return false;
  }
};

void parse_ciff_dir(Walk& w, std::uint64_t start, std::uint64_t end, unsigned depth,
                    bool in_2804) {
  // The last 4 bytes of a block give its directory's offset from the block start. A directory is a
  // u16 count followed by 10-byte entries: a u16 tag, a u32 size and a u32 offset.
  if (end < start + 4 || end > w.data.size() || depth > kMaxDepth) return;
  const std::uint64_t dir = start + *get_u32(w.data, end - 4, w.e);
  if (dir + 2 > end) return;
  const std::uint16_t count = *get_u16(w.data, dir, w.e);
  // path is pushed only after the checks that return. Inside the loop only break and continue are
  // used, so pop_back always runs.
  w.path.emplace_back(start, end);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t at = dir + 2 + 10 * i;
    // The entry limit counts every entry of the whole walk, not just this block.
    if (at + 10 > end || ++w.entries > kMaxEntries) break;
    const std::uint16_t tag = *get_u16(w.data, at, w.e);
    const std::uint32_t size = *get_u32(w.data, at + 2, w.e);
    const std::uint32_t offset = *get_u32(w.data, at + 6, w.e);
    if (tag & 0x8000) continue;
    const std::uint16_t id = tag & 0x3FFF;
    const bool in_entry = (tag & 0x4000) != 0;
    // Bits 11..13 of the tag, shifted by 3, give 0x28 or 0x30 for nested blocks. Bit 14 marks a
    // value held in the entry's own 8 bytes after the tag.
    const std::uint8_t kind = (tag >> 8) & 0x38;
    if ((kind == 0x28 || kind == 0x30) && !in_entry) {
      const std::uint64_t sub_start = start + offset;
      const std::uint64_t sub_end = sub_start + size;
      // The child range is relative to this block's start and must end inside this block.
      if (sub_end <= end && !w.on_path(sub_start, sub_end))
        parse_ciff_dir(w, sub_start, sub_end, depth + 1, id == 0x2804);
      continue;
    }
    // These ranges are checked only against the whole data, not against this block's end.
    std::optional<ByteSpan> value =
        in_entry ? sub_span(w.data, at + 2, 8) : sub_span(w.data, start + offset, size);
    if (!value) continue;
    // The multi-field records are tried before the one-tag table.
    if (parse_ciff_binary_subdir(id, *value, w.e, w.out)) continue;
    table_entry(id, *value, w.e, in_2804, w.out);
  }
  w.path.pop_back();
}

// ---- the XMP packet after the heap ----

std::optional<ByteSpan> xmp_packet(ByteSpan data) {
  if (data.size() < 41) return std::nullopt;
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  // The search starts at byte 26, and only the first "<?xpacket begin" is used.
  const std::size_t s = text.find("<?xpacket begin"sv, 26);
  if (s == std::string_view::npos) return std::nullopt;
  const std::size_t e = text.find("<?xpacket end"sv, s);
  if (e == std::string_view::npos) return std::nullopt;
  // 13 is the length of "<?xpacket end". When at least 2 bytes follow it, the packet extends
  // through the next "?>" found.
  std::size_t end = e + 13;
  if (text.size() - end >= 2)
    if (const std::size_t p = text.find("?>"sv, end); p != std::string_view::npos) end = p + 2;
  return data.subspan(s, end - s);
}

}  // namespace

Result<std::vector<Tag>> read_crw(std::span<const std::uint8_t> data) {
  // The minimum covers the byte-order mark, the u32 heap start at byte 2 and "HEAP" at byte 6.
  if (data.size() <= 13) return Error::invalid_data("file too small for CRW");
  Endian e;
  if (has_bytes_at(data, 0, "II"sv)) e = Endian::Little;
  else if (has_bytes_at(data, 0, "MM"sv)) e = Endian::Big;
  else return Error::invalid_data("invalid CRW byte order");
  // header is where the root block starts, and the root block runs to the end of the file.
  const std::uint32_t header = *get_u32(data, 2, e);
  if (header < 14 || header > data.size() || !has_bytes_at(data, 6, "HEAP"sv))
    return Error::invalid_data("invalid CRW HEAP signature");

  std::vector<Tag> out;
  Walk walk{data, e, out, 0, {}};
  parse_ciff_dir(walk, header, data.size(), 0, false);
  // The packet is searched in the whole file. A failed XMP read adds nothing, and the heap tags
  // are still returned.
  if (const auto packet = xmp_packet(data)) {
    if (auto xmp = metadata::xmp::XmpReader::read(*packet); xmp.ok())
      for (Tag& t : *xmp) out.push_back(std::move(t));
  }
  return out;
}

}  // namespace metaweft::formats::canon_raw
