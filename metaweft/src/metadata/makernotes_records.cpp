// Small records of Minolta, Panasonic, Ricoh and Apple notes, and any vendor's PrintIM block.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "formats/plist.hpp"
#include "metadata/makernotes_records.hpp"
#include "tags/makernotes.hpp"

namespace metaweft::metadata::makernotes {
namespace {

using Span = std::span<const std::uint8_t>;
using formats::misc::make_tag;
using tags::makernotes::read_u16;
using tags::makernotes::read_u32;

// One Minolta settings field: index is the position of its 32-bit word in the record and name is
// the tag it becomes. Positions missing from the table (15, 24, 25 and 51 to 62) produce no tag.
struct WordRow {
  std::uint8_t index;
  const char* name;
};

// clang-format off
constexpr WordRow kMinoltaSettings[] = {
    {1, "ExposureMode"}, {2, "FlashMode"}, {3, "WhiteBalance"}, {4, "MinoltaImageSize"},
    {5, "MinoltaQuality"}, {6, "DriveMode"}, {7, "MeteringMode"}, {8, "ISO"},
    {9, "ExposureTime"}, {10, "FNumber"}, {11, "MacroMode"}, {12, "DigitalZoom"},
    {13, "ExposureCompensation"}, {14, "BracketStep"}, {16, "IntervalLength"},
    {17, "IntervalNumber"}, {18, "FocalLength"}, {19, "FocusDistance"}, {20, "FlashFired"},
    {21, "MinoltaDate"}, {22, "MinoltaTime"}, {23, "MaxAperture"}, {26, "FileNumberMemory"},
    {27, "LastFileNumber"}, {28, "ColorBalanceRed"}, {29, "ColorBalanceGreen"},
    {30, "ColorBalanceBlue"}, {31, "Saturation"}, {32, "Contrast"}, {33, "Sharpness"},
    {34, "SubjectProgram"}, {35, "FlashExposureComp"}, {36, "ISOSetting"},
    {37, "MinoltaModelID"}, {38, "IntervalMode"}, {39, "FolderName"}, {40, "ColorMode"},
    {41, "ColorFilter"}, {42, "BWFilter"}, {43, "InternalFlash"}, {44, "Brightness"},
    {45, "SpotFocusPointX"}, {46, "SpotFocusPointY"}, {47, "WideFocusZone"}, {48, "FocusMode"},
    {49, "FocusArea"}, {50, "DECPosition"}, {63, "FlashMetering"},
};
// clang-format on

Tag vendor_tag(const char* vendor, const char* family2, std::string name, Value raw,
               std::string print, std::string description = {}) {
  // An empty description falls back to the tag name, so callers pass one only when it differs from
  // the name, as "Preview Image" does.
  if (description.empty()) description = name;
  return make_tag(TagGroup{"MakerNotes", vendor, family2}, std::move(name), std::move(description),
                  std::move(raw), std::move(print));
}

// Toward zero, clamped to the 64-bit range (NaN gives 0).
std::int64_t saturating_trunc(double x) {
  // NaN is tested first because every comparison with NaN is false, and casting it would be
  // undefined. The two limits round to plus and minus 2^63 as doubles, so the `>=` and `<=` catch
  // every value the cast could not represent.
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (x <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

// The composite's seconds are value / timescale. For example, value 7384 with timescale 1 gives
// raw "7384" and print "2:03:04": 7384 / 3600 truncates to 2, fmod(7384, 3600) = 184 and 184 / 60
// gives 3, and fmod(7384, 60) = 4. The only caller passes a timescale of at least 1.
Tag run_time_since_power_up(std::int64_t value, std::int64_t timescale) {
  const double seconds = static_cast<double>(value) / static_cast<double>(timescale);
  // "%.0f" writes every integer digit of the double, and the widest finite double has 309 of them,
  // so 400 bytes hold any result with its sign.
  char raw[400];
  std::snprintf(raw, sizeof raw, "%.0f", seconds);
  char print[80];
  // Hours are not wrapped. Minutes and seconds come from fmod, so they stay in 0..59 for
  // non-negative seconds; fmod keeps the sign of its first argument, so a negative run time prints
  // negative fields.
  std::snprintf(print, sizeof print, "%lld:%02lld:%02lld",
                static_cast<long long>(saturating_trunc(seconds / 3600)),
                static_cast<long long>(saturating_trunc(std::fmod(seconds, 3600) / 60)),
                static_cast<long long>(saturating_trunc(std::fmod(seconds, 60))));
  return make_tag(TagGroup{"Composite", "Composite", "Image"}, "RunTimeSincePowerUp",
                  "Run Time Since Power Up", Value::string(raw), print);
}

// Keeps the low 32 bits as two's complement. For example, 0x100000005 becomes 5 and 0xFFFFFFFF
// becomes -1.
std::int32_t low32(std::int64_t x) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(x)));
}

}  // namespace

// Needs at least 12 bytes: seven for "PrintIM" and the four version bytes at offsets 7..10, which
// are decoded as text and used as both raw and printed value.
std::vector<Tag> decode_printim(Span bytes) {
  if (bytes.size() <= 11 || !has_bytes_at(bytes, 0, "PrintIM")) return {};
  std::string version = encoding::decode_utf8_or_latin1(bytes.subspan(7, 4));
  return {make_tag(TagGroup{"PrintIM", "PrintIM", "Printing"}, "PrintIMVersion",
                   "PrintIM Version", Value::string(version), version)};
}

// Any tag id other than the four handled cases returns an empty list, so the walker then treats
// the entry as an ordinary tag.
std::vector<Tag> decode_minolta_record(std::uint16_t tag_id, Span bytes, bool be,
                                       std::string_view model) {
  std::vector<Tag> out;
  switch (tag_id) {
    case 0x0001:
    case 0x0003: {
      // Only whole 32-bit words count and a trailing partial word is ignored. Rows whose index is
      // at or past this count are skipped, so a short record yields only the fields it fully
      // holds.
      const std::uint64_t words = bytes.size() / 4;
      for (const WordRow& r : kMinoltaSettings) {
        if (r.index >= words) continue;
        // Each word is printed as its plain decimal number, unconverted, and the same text serves
        // as both raw and printed value.
        const std::string text = std::to_string(read_u32(bytes, std::uint64_t(r.index) * 4, be));
        out.push_back(vendor_tag("Minolta", "Camera", r.name, Value::string(text), text));
      }
      break;
    }
    // For these three model prefixes the tag is always reported as "On", whatever its bytes hold;
    // other models get nothing.
    case 0x0018:
      if (model.starts_with("DiMAGE A1") || model.starts_with("DiMAGE A2") ||
          model.starts_with("DiMAGE X1"))
        out.push_back(vendor_tag("Minolta", "Camera", "ImageStabilization", Value::string("On"),
                                 "On", "Image Stabilization"));
      break;
    case 0x0089: {
      // The length is read only from a value of at most 4 bytes. A longer value gives length 0,
      // and then only PreviewImageLength 0 is emitted.
      const std::uint32_t length = bytes.size() <= 4 ? read_u32(bytes, 0, be) : 0;
      out.push_back(vendor_tag("Minolta", "Image", "PreviewImageLength", Value::u32(length),
                               std::to_string(length), "Preview Image Length"));
      // The preview tag carries no bytes of its own, only the length in its printed text.
      if (length != 0)
        out.push_back(vendor_tag("Minolta", "Image", "PreviewImage", Value::binary({}),
                                 "(Binary data " + std::to_string(length) + " bytes)",
                                 "Preview Image"));
      break;
    }
    default: break;
  }
  return out;
}

// Layout: a 16-bit face count at offset 0, then one 8-byte entry per face holding four 16-bit
// numbers. At most five faces are reported.
std::vector<Tag> decode_panasonic_record(Span bytes, bool be) {
  if (bytes.size() < 2) return {};
  const std::uint16_t n = read_u16(bytes, 0, be);
  std::vector<Tag> out;
  out.push_back(vendor_tag("Panasonic", "Image", "NumFacePositions", Value::u16(n),
                           std::to_string(n), "Num Face Positions"));
  // Face i starts at 2 + 8 * (i - 1); for example, face 3 occupies bytes 18..25. The loop stops at
  // the first face that does not fit completely.
  for (std::uint16_t i = 1; i <= 5 && i <= n; ++i) {
    const std::uint64_t at = 2 + 8 * std::uint64_t(i - 1);
    if (bytes.size() < at + 8) break;
    Value::List list;
    std::string print;
    for (int k = 0; k < 4; ++k) {
      const std::uint16_t x = read_u16(bytes, at + 2 * k, be);
      list.push_back(Value::u16(x));
      // The four numbers are printed space-separated, e.g. "10 20 30 40".
      if (k) print += ' ';
      print += std::to_string(x);
    }
    const std::string index = std::to_string(i);
    out.push_back(vendor_tag("Panasonic", "Image", "Face" + index + "Position",
                             Value::list(std::move(list)), print,
                             "Face " + index + " Position"));
  }
  return out;
}

// The byte-order flag is ignored: width and height are always read big-endian from offsets 0 and
// 2, which needs at least 4 bytes.
std::vector<Tag> decode_ricoh_image_info(Span bytes, bool /*big_endian*/) {
  if (bytes.size() <= 3) return {};
  std::vector<Tag> out;
  const std::string width = std::to_string(read_u16(bytes, 0, true));
  const std::string height = std::to_string(read_u16(bytes, 2, true));
  out.push_back(vendor_tag("Ricoh", "Camera", "RicohImageWidth", Value::string(width), width));
  out.push_back(vendor_tag("Ricoh", "Camera", "RicohImageHeight", Value::string(height), height));
  // The date needs bytes 6..12. Each byte is printed as two hex digits, so digits stored one per
  // nibble read back as decimal. The result is 19 characters, which fit in the 24-byte buffer.
  if (bytes.size() > 12) {
    char date[24];
    std::snprintf(date, sizeof date, "%02x%02x:%02x:%02x %02x:%02x:%02x", bytes[6], bytes[7],
                  bytes[8], bytes[9], bytes[10], bytes[11], bytes[12]);
    out.push_back(vendor_tag("Ricoh", "Camera", "RicohDate", Value::string(date), date));
  }
  return out;
}

// The note is a binary property-list dictionary. Each of the keys "flags", "value", "epoch" and
// "timescale" yields a tag only when present and holding an integer; a failed parse yields
// nothing.
std::vector<Tag> decode_apple_run_time(Span bytes) {
  using formats::plist::PlistValue;
  const auto dict = formats::plist::parse_binary_plist(bytes);
  if (!dict) return {};
  // The returned pointer points into dict and stays valid only while dict lives.
  const auto integer = [&](const char* key) -> const std::int64_t* {
    const auto it = dict->find(key);
    return it == dict->end() ? nullptr : it->second.get_if<PlistValue::Integer>();
  };
  std::vector<Tag> out;
  if (const auto* flags = integer("flags")) {
    // Flags 1 and 3 get names; any other value is printed as its number.
    const char* known = *flags == 1 ? "Valid" : *flags == 3 ? "Valid, Has been rounded" : nullptr;
    // The raw value keeps only the low 32 bits, while the printed text shows the full 64-bit
    // number.
    out.push_back(vendor_tag("Apple", "Image", "RunTimeFlags", Value::i32(low32(*flags)),
                             known ? known : std::to_string(*flags), "Run Time Flags"));
  }
  const auto* value = integer("value");
  if (value) {
    const std::string text = std::to_string(*value);
    out.push_back(
        vendor_tag("Apple", "Image", "RunTimeValue", Value::string(text), text, "Run Time Value"));
  }
  if (const auto* epoch = integer("epoch"))
    out.push_back(vendor_tag("Apple", "Image", "RunTimeEpoch", Value::i32(low32(*epoch)),
                             std::to_string(*epoch), "Run Time Epoch"));
  if (const auto* scale = integer("timescale")) {
    const std::string text = std::to_string(*scale);
    out.push_back(
        vendor_tag("Apple", "Image", "RunTimeScale", Value::string(text), text, "Run Time Scale"));
    // The composite is added only when "value" was found and the timescale is at least 1, which
    // rules out division by zero or by a negative scale.
    if (value && *scale >= 1) out.push_back(run_time_since_power_up(*value, *scale));
  }
  return out;
}

}  // namespace metaweft::metadata::makernotes
