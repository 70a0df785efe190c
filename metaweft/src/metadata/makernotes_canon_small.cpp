// Small Canon records: time, colour balance, vignetting, lighting, ambience, filters, HDR.

#include "metadata/makernotes_canon_small.hpp"

#include <algorithm>
#include <cstdio>

#include "metadata/makernotes_canon_fields.hpp"
#include "tags/makernotes.hpp"

namespace metaweft::metadata::makernotes {
namespace {

using Span = std::span<const std::uint8_t>;
using namespace canon_fields;
using tags::makernotes::mk_canon_str;
using tags::makernotes::read_u32;

// A 32-bit field's text: its code looked up unsigned, else signed decimal.
std::string field_text(Codes codes, std::uint32_t v) {
  // An unmatched code prints as signed decimal, so 0xFFFFFFFF gives "-1" rather than "4294967295".
  const std::string_view t = code_text(codes, v);
  return t.empty() ? std::to_string(static_cast<std::int32_t>(v)) : std::string(t);
}

// One 32-bit field of a record: its byte offset, the tag name it gets and the table that names its
// codes.
struct Field {
  std::uint8_t at;
  std::string_view name;
  Codes codes;
};

// Fields one after the other; the first the bytes do not hold ends the record.
std::vector<Tag> fields_in_turn(Span b, bool be, std::span<const Field> fields) {
  std::vector<Tag> out;
  // Offsets must rise through the table, because the first field past the end stops the walk and
  // later fields are never tried.
  for (const Field& f : fields) {
    // The 64-bit sum keeps at + 4 from wrapping, so a field at byte 8 needs at least 12 bytes.
    if (b.size() < std::uint64_t(f.at) + 4) break;
    out.push_back(mk_canon_str(f.name, field_text(f.codes, read_u32(b, f.at, be))));
  }
  return out;
}

// Formats a signed minute count as an offset: 330 gives "+05:30" and -300 gives "-05:00".
std::string time_zone_text(std::uint32_t field) {
  const auto m = static_cast<std::int32_t>(field);
  // Negating in unsigned arithmetic gives the magnitude without signed overflow, even for the most
  // negative value.
  const std::uint32_t a = m < 0 ? 0u - field : field;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%c%02u:%02u", m < 0 ? '-' : '+', a / 60, a % 60);
  return buf;
}

// City codes for TimeZoneCity; a value not listed prints as a signed number through field_text.
constexpr Code kCities[] = {
    {0, "n/a"},           {1, "Chatham Islands"}, {2, "Wellington"},   {3, "Solomon Islands"},
    {4, "Sydney"},        {5, "Adelaide"},        {6, "Tokyo"},        {7, "Hong Kong"},
    {8, "Bangkok"},       {9, "Yangon"},          {10, "Dhaka"},       {11, "Kathmandu"},
    {12, "Delhi"},        {13, "Karachi"},        {14, "Kabul"},       {15, "Dubai"},
    {16, "Tehran"},       {17, "Moscow"},         {18, "Cairo"},       {19, "Paris"},
    {20, "London"},       {21, "Azores"},         {22, "Fernando de Noronha"},
    {23, "Sao Paulo"},    {24, "Newfoundland"},   {25, "Santiago"},    {26, "Caracas"},
    {27, "New York"},     {28, "Chicago"},        {29, "Denver"},      {30, "Los Angeles"},
    {31, "Anchorage"},    {32, "Honolulu"},       {33, "Samoa"},       {32766, "(not set)"}};
// Only 0 and 60 are named; any other value prints as a number.
constexpr Code kDaylightSavings[] = {{0, "Off"}, {60, "On"}};

constexpr Code kHdr[] = {{0, "Off"}, {1, "Auto"}, {2, "On"}};
constexpr Code kHdrEffect[] = {{0, "Natural"},
                               {1, "Art (standard)"},
                               {2, "Art (vivid)"},
                               {3, "Art (bold)"},
                               {4, "Art (embossed)"}};
// HDR and HDREffect sit at bytes 4 and 8, so a record of 8 to 11 bytes yields HDR alone.
constexpr Field kHdrFields[] = {{4, "HDR", kHdr}, {8, "HDREffect", kHdrEffect}};

constexpr Code kAmbience[] = {{0, "Standard"}, {1, "Vivid"},    {2, "Warm"},
                              {3, "Soft"},     {4, "Cool"},     {5, "Intense"},
                              {6, "Brighter"}, {7, "Darker"},   {8, "Monochrome"}};

constexpr Code kOffOn[] = {{0, "Off"}, {1, "On"}};
constexpr Code kAlo[] = {{0, "Standard"}, {1, "Low"}, {2, "Strong"}, {3, "Off"}};
constexpr Code kHtp[] = {{0, "Off"}, {1, "On"}, {2, "Enhanced"}};
constexpr Code kLongExposureNr[] = {{0, "Off"}, {1, "Auto"}, {2, "On"}};
constexpr Code kDlo[] = {{0, "Off"}, {1, "Standard"}, {2, "High"}};
// The offsets jump from 20 to 40, so bytes 24 to 39 are never read. HighISONoiseReduction reuses
// the AutoLightingOptimizer names.
constexpr Field kLightingFields[] = {
    {4, "PeripheralIlluminationCorr", kOffOn}, {8, "AutoLightingOptimizer", kAlo},
    {12, "HighlightTonePriority", kHtp},       {16, "LongExposureNoiseReduction", kLongExposureNr},
    {20, "HighISONoiseReduction", kAlo},       {40, "DigitalLensOptimizer", kDlo},
    {44, "DualPixelRaw", kOffOn}};

// Read by decode_canon_vignetting_corr2 rather than fields_in_turn, so negative values are dropped
// instead of printed.
constexpr Field kVignettingFields[] = {{20, "PeripheralLightingSetting", kOffOn},
                                       {24, "ChromaticAberrationSetting", kOffOn},
                                       {28, "DistortionCorrectionSetting", kOffOn},
                                       {36, "DigitalLensOptimizerSetting", kOffOn}};

// How filter_text prints a filter entry's first value.
enum class FilterText : std::uint8_t { OffOrOn, Orientation, Decimal };
struct Filter {
  std::uint16_t id;
  std::string_view name;
  FilterText text;
};
// Filter ids that decode_canon_filter_info names; entries with any other id are stepped over
// without output.
constexpr Filter kFilters[] = {
    {0x101, "GrainyBWFilter", FilterText::OffOrOn},
    {0x201, "SoftFocusFilter", FilterText::OffOrOn},
    {0x301, "ToyCameraFilter", FilterText::OffOrOn},
    {0x401, "MiniatureFilter", FilterText::OffOrOn},
    {0x402, "MiniatureFilterOrientation", FilterText::Orientation},
    {0x403, "MiniatureFilterPosition", FilterText::Decimal},
    {0x404, "MiniatureFilterParameter", FilterText::Decimal},
    {0x501, "FisheyeFilter", FilterText::OffOrOn},
    {0x601, "PaintingFilter", FilterText::OffOrOn},
    {0x701, "WatercolorFilter", FilterText::OffOrOn}};
constexpr Code kMiniatureOrientation[] = {{0, "Horizontal"}, {1, "Vertical"}};

// A hostile record can state many empty groups whose entries all run to its end.
constexpr std::uint32_t kMaxFilterGroups = 64;
// Entries per group are capped too, so one record gives at most 64 × 256 entry visits.
constexpr std::uint32_t kMaxFilterEntries = 256;

// OffOrOn treats -1 as Off and every other value as on, keeping the number: 3 gives "On (3)".
std::string filter_text(FilterText kind, std::int32_t v) {
  switch (kind) {
    case FilterText::OffOrOn: return v == -1 ? "Off" : "On (" + std::to_string(v) + ")";
    case FilterText::Orientation: return named(kMiniatureOrientation, v);
    case FilterText::Decimal: break;
  }
  return std::to_string(v);
}

// Group names in stored order. Group i's four levels start at word 1 + 4i, so Kelvin, the ninth,
// starts at word 33.
constexpr std::string_view kBalanceGroups[] = {"Auto",     "Daylight",    "Shade",
                                               "Cloudy",   "Tungsten",    "Fluorescent",
                                               "Flash",    "Custom",      "Kelvin"};

}  // namespace

// Reads TimeZone, TimeZoneCity and DaylightSavings from bytes 4, 8 and 12. It stops at the first
// field the record is too short to hold, and bytes 0-3 are never read.
std::vector<Tag> decode_canon_time_info(Span bytes, bool big_endian) {
  std::vector<Tag> out;
  if (bytes.size() < 8) return out;
  out.push_back(mk_canon_str("TimeZone", time_zone_text(read_u32(bytes, 4, big_endian))));
  if (bytes.size() < 12) return out;
  out.push_back(mk_canon_str("TimeZoneCity", field_text(kCities, read_u32(bytes, 8, big_endian))));
  if (bytes.size() < 16) return out;
  out.push_back(mk_canon_str("DaylightSavings",
                             field_text(kDaylightSavings, read_u32(bytes, 12, big_endian))));
  return out;
}

// Both fields come through fields_in_turn, so a record shorter than 8 bytes yields nothing.
std::vector<Tag> decode_canon_hdr_info(Span bytes, bool big_endian) {
  return fields_in_turn(bytes, big_endian, kHdrFields);
}

std::vector<Tag> decode_canon_ambience(Span bytes, bool big_endian) {
  // The selection is read at byte 4. A record made only of zero bytes gives no tag, so it is never
  // reported as "Standard".
  if (bytes.size() < 8) return {};
  bool all_zero = true;
  for (std::uint8_t b : bytes) all_zero = all_zero && b == 0;
  if (all_zero) return {};
  return {mk_canon_str("AmbienceSelection", field_text(kAmbience, read_u32(bytes, 4, big_endian)))};
}

// The seven lighting fields are read in order; a record shorter than 48 bytes loses DualPixelRaw
// and every field after the first missing one.
std::vector<Tag> decode_canon_lighting_opt(Span bytes, bool big_endian) {
  return fields_in_turn(bytes, big_endian, kLightingFields);
}

std::vector<Tag> decode_canon_vignetting_corr2(Span bytes, bool big_endian) {
  std::vector<Tag> out;
  for (const Field& f : kVignettingFields) {
    if (bytes.size() < std::uint64_t(f.at) + 4) break;
    const std::uint32_t v = read_u32(bytes, f.at, big_endian);
    // A negative field is left out, but unlike a short record it does not end the walk, so later
    // fields are still read.
    if (static_cast<std::int32_t>(v) < 0) continue;
    out.push_back(mk_canon_str(f.name, field_text(f.codes, v)));
  }
  return out;
}

// The group count is at byte 4 and the groups start at byte 8. Each group has a length at +4,
// measured from that word, an entry count at +8 and entries from +12. Each entry is an id, a value
// count and that many 32-bit values, of which only the first is printed.
std::vector<Tag> decode_canon_filter_info(Span bytes, bool big_endian) {
  std::vector<Tag> out;
  const std::uint64_t size = bytes.size();
  if (size < 8) return out;
  // Counts above the caps are cut, not rejected, so a record claiming 1000 groups is walked for at
  // most 64.
  const std::uint32_t groups = std::min(read_u32(bytes, 4, big_endian), kMaxFilterGroups);
  std::uint64_t p = 8;
  for (std::uint32_t g = 0; g < groups; ++g) {
    if (p + 12 > size) break;
    // The next group starts after the length word plus the length: a group at 8 with length 20 is
    // followed by one at 32.
    const std::uint64_t next_group = p + 4 + std::uint64_t(read_u32(bytes, p + 4, big_endian));
    const std::uint32_t entries =
        std::min(read_u32(bytes, p + 8, big_endian), kMaxFilterEntries);
    std::uint64_t q = p + 12;
    for (std::uint32_t e = 0; e < entries; ++e) {
      if (q + 8 > size) break;
      const std::uint32_t id = read_u32(bytes, q, big_endian);
      // Value counts are in 32-bit words, so an entry at 20 with count 2 ends at 36.
      const std::uint64_t next = q + 8 + 4 * std::uint64_t(read_u32(bytes, q + 4, big_endian));
      // An entry whose values run past the record ends this group, but the next group is still
      // tried.
      if (next > size) break;
      const auto v = static_cast<std::int32_t>(read_u32(bytes, q + 8, big_endian));
      // Each match adds a tag, so the same id in two entries gives two tags.
      for (const Filter& f : kFilters)
        if (f.id == id) out.push_back(mk_canon_str(f.name, filter_text(f.text, v)));
      q = next;
    }
    p = next_group;
  }
  return out;
}

// count is checked against 16-bit word positions. Word 0 is not read, and groups of four levels
// follow from word 1.
std::vector<Tag> decode_canon_color_balance(Span bytes, std::uint32_t count, bool big_endian) {
  std::vector<Tag> out;
  if (count < 5) return out;
  const auto levels = [&](std::uint64_t first) { return word_list(bytes, first, 4, big_endian); };
  for (std::uint64_t i = 0; i < std::size(kBalanceGroups); ++i) {
    // Group i needs words 4i+1 to 4i+4, so count must be at least 4i+5: Auto needs 5 and Kelvin
    // 37. The first group that does not fit ends the record.
    if (count < 4 * i + 5) return out;
    const std::uint64_t first = 1 + 4 * i;
    // A group whose first two levels are both zero is skipped without ending the walk.
    if (word(bytes, first, big_endian) == 0 && word(bytes, first + 1, big_endian) == 0) continue;
    std::string text = levels(first);
    out.push_back(mk_canon_str("WB_RGGBLevels" + std::string(kBalanceGroups[i]), text));
    // The Auto levels are also given as plain WB_RGGBLevels; text is moved only after the first
    // tag has taken its copy.
    if (i == 0) out.push_back(mk_canon_str("WB_RGGBLevels", std::move(text)));
  }
  // Black levels are the last four words. Count 41 reads words 37 to 40, just past Kelvin's words
  // 33 to 36.
  if (count >= 41) out.push_back(mk_canon_str("WB_RGGBBlackLevels", levels(count - 4)));
  return out;
}

}  // namespace metaweft::metadata::makernotes
