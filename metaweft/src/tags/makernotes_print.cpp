// Print texts of maker-note directory entries: the conversions coded for Nikon and Sony, then
// the generated value-name tables, then the plain display of the value.

#include <algorithm>

#include "tags/makernotes.hpp"
#include "tags/nikon_conv.hpp"
#include "tags/print_conv_generated.hpp"
#include "tags/sony_conv.hpp"

namespace metaweft::tags::makernotes {
namespace {

// One row of a coded conversion table. The 64-bit value lets a code as large as 4294967295, the
// last row of kSonyColorMode, sit beside small ones.
struct Code {
  std::uint64_t value;
  const char* text;
};

// Scans the rows in order and copies the text of the first row whose value equals v, so a table
// need not be sorted (kSonyColorMode is not). When no row matches it gives nothing, and the caller
// goes on to the generated tables.
template <std::size_t N>
std::optional<std::string> pick(const Code (&codes)[N], std::uint64_t v) {
  for (const auto& c : codes)
    if (c.value == v) return std::string(c.text);
  return std::nullopt;
}

// Only the unsigned integer shapes take part in the integer conversions.
std::optional<std::uint64_t> as_integer(const Value& value) {
  // A U16 of 65535 comes back as 65535 and can meet the 65535 row of kNikonActiveDLighting.
  // Signed, float, rational and string values give nothing, which skips the coded and generated
  // integer steps.
  if (auto* x = value.get_if<Value::U8>()) return *x;
  if (auto* x = value.get_if<Value::U16>()) return *x;
  if (auto* x = value.get_if<Value::U32>()) return *x;
  return std::nullopt;
}

// These Nikon tables are reached through the switch below. For the values they hold, they win over
// the generated Nikon rows: tag 0x0022 value 1 prints "Low" here, though the generated row reads
// "Off". A value absent here, such as 4 for tag 0x001E, can still reach a generated row.
constexpr Code kNikonColorSpace[] = {{1, "sRGB"}, {2, "Adobe RGB"}};
constexpr Code kNikonActiveDLighting[] = {
    {0, "Off"},           {1, "Low"},           {3, "Normal"},        {5, "High"},
    {7, "Extra High"},    {8, "Extra High 1"},  {9, "Extra High 2"},  {10, "Extra High 3"},
    {11, "Extra High 4"}, {65535, "Auto"}};
constexpr Code kNikonVignetteControl[] = {{0, "Off"}, {1, "Low"}, {3, "Normal"}, {5, "High"}};
constexpr Code kNikonFlashMode[] = {{0, "Did Not Fire"},         {1, "Fired, Manual"},
                                    {3, "Not Ready"},            {7, "Fired, External"},
                                    {8, "Fired, Commander Mode"}, {9, "Fired, TTL Mode"},
                                    {18, "LED Light"}};
constexpr Code kNikonNefCompression[] = {{1, "Lossy (type 1)"},
                                         {2, "Uncompressed"},
                                         {3, "Lossless"},
                                         {4, "Lossy (type 2)"},
                                         {5, "Striped packed 12 bits"},
                                         {6, "Uncompressed (reduced to 12 bit)"},
                                         {7, "Unpacked 12 bits"},
                                         {8, "Small"},
                                         {9, "Packed 12 bits"},
                                         {10, "Packed 14 bits"},
                                         {13, "High Efficiency"},
                                         {14, "High Efficiency*"}};
constexpr Code kNikonHighIsoNr[] = {{0, "Off"},        {1, "Minimal"},     {2, "Low"},
                                    {3, "Medium Low"}, {4, "Normal"},      {5, "Medium High"},
                                    {6, "High"}};

// Sony tables for the integer tags of the second switch. Several codes share a text (12 and 100
// both give "Neutral" in kSonyColorMode), but each value appears only once per table.
constexpr Code kSonyFocusMode[] = {{0, "Manual"}, {2, "AF-S"}, {3, "AF-C"}, {4, "AF-A"}, {6, "DMF"}};
constexpr Code kSonyAfAreaMode[] = {{0, "Wide"},
                                    {1, "Spot"},
                                    {2, "Zone"},
                                    {3, "Center"},
                                    {4, "Flexible Spot"},
                                    {6, "Flexible Spot (S)"},
                                    {7, "Flexible Spot (M)"},
                                    {8, "Flexible Spot (L)"},
                                    {9, "Expand Flexible Spot"}};
constexpr Code kSonySceneMode[] = {
    {0, "Standard"},           {1, "Portrait"},          {2, "Text"},
    {3, "Night Scene"},        {4, "Sunset"},            {5, "Sports"},
    {6, "Landscape"},          {7, "Night Portrait"},    {8, "Macro"},
    {9, "Super Macro"},        {16, "Auto"},             {17, "Night View/Portrait"},
    {18, "Sweep Panorama"},    {19, "Handheld Night Shot"}, {20, "Anti Motion Blur"},
    {21, "Cont. Priority AE"}, {22, "Auto+"},            {23, "3D Sweep Panorama"},
    {24, "Superior Auto"},     {25, "High Sensitivity"}, {26, "Fireworks"},
    {27, "Food"},              {28, "Pet"},              {33, "HDR"},
    {65535, "n/a"}};
constexpr Code kSonyDro[] = {{0, "Off"},           {1, "Standard"},      {2, "Advanced Auto"},
                             {3, "Auto"},          {8, "Advanced Lv1"},  {9, "Advanced Lv2"},
                             {10, "Advanced Lv3"}, {11, "Advanced Lv4"}, {12, "Advanced Lv5"},
                             {16, "Lv1"},          {17, "Lv2"},          {18, "Lv3"},
                             {19, "Lv4"},          {20, "Lv5"}};
constexpr Code kSonyColorMode[] = {
    {0, "Standard"},   {1, "Vivid"},        {2, "Portrait"},   {3, "Landscape"},
    {4, "Sunset"},     {5, "Night View/Portrait"}, {6, "B&W"}, {7, "Adobe RGB"},
    {12, "Neutral"},   {100, "Neutral"},    {13, "Clear"},     {101, "Clear"},
    {14, "Deep"},      {102, "Deep"},       {15, "Light"},     {103, "Light"},
    {16, "Autumn Leaves"}, {105, "Autumn Leaves"}, {17, "Sepia"}, {104, "Night View"},
    {255, "Off"},      {4294967295ull, "n/a"}};
constexpr Code kSonyExposureMode[] = {{0, "Program AE"},
                                      {1, "Portrait"},
                                      {2, "Beach"},
                                      {3, "Sports"},
                                      {4, "Snow"},
                                      {5, "Landscape"},
                                      {6, "Auto"},
                                      {7, "Aperture-priority AE"},
                                      {8, "Shutter speed priority AE"},
                                      {9, "Night Scene / Twilight"},
                                      {10, "Hi-Speed Shutter"},
                                      {11, "Twilight Portrait"},
                                      {12, "Soft Snap/Portrait"},
                                      {13, "Fireworks"},
                                      {14, "Smile Shutter"},
                                      {15, "Manual"},
                                      {18, "High Sensitivity"},
                                      {19, "Macro"},
                                      {20, "Advanced Sports Shooting"},
                                      {29, "Underwater"},
                                      {33, "Food"},
                                      {34, "Sweep Panorama"},
                                      {35, "Handheld Night Shot"},
                                      {36, "Anti Motion Blur"},
                                      {37, "Pet"},
                                      {38, "Backlight Correction HDR"},
                                      {40, "Superior Auto"},
                                      {47, "HDR"},
                                      {49, "Movie"}};

// The generated table files every vendor's values under the vendor's group name.
std::string_view module_text(Manufacturer vendor) {
  // This name must equal one of the generated module names byte for byte, or the module step of
  // the fallback finds nothing.
  return metadata::makernotes::manufacturer_group_name(vendor);
}

}  // namespace

// Routes by vendor first: the one string tag of Sony, then the integer tags of either Nikon
// variant or of Sony. Each goes through a switch on the tag id to a table or a decoder.
std::optional<std::string> apply_mn_print_conv(Manufacturer vendor, std::uint16_t tag_id,
                                               const Value& value) {
  const bool nikon = vendor == Manufacturer::Nikon || vendor == Manufacturer::NikonOld;
  // This test comes before the integer step because this tag's value is text. A value of any other
  // shape goes on to the later steps.
  if (vendor == Manufacturer::Sony && tag_id == 0xB020) {
    if (auto* s = value.get_if<Value::String>()) return sony_conv::creative_style(*s);
    return std::nullopt;
  }
  if (!nikon && vendor != Manufacturer::Sony) return std::nullopt;
  const auto v = as_integer(value);
  // A non-integer value has no coded conversion for any of the tags below.
  if (!v) return std::nullopt;
  if (nikon) {
    switch (tag_id) {
      case 0x001E: return pick(kNikonColorSpace, *v);
      case 0x0022: return pick(kNikonActiveDLighting, *v);
      case 0x002A: return pick(kNikonVignetteControl, *v);
      case 0x0087: return pick(kNikonFlashMode, *v);
      // This tag is a set of bits, not a single code, so it is decoded flag by flag rather than
      // looked up.
      case 0x0089: return nikon_conv::shooting_mode(*v);
      case 0x0093: return pick(kNikonNefCompression, *v);
      case 0x00B1: return pick(kNikonHighIsoNr, *v);
      default: return std::nullopt;
    }
  }
  // Only Sony reaches this point: other vendors left at the vendor check, and Nikon returned from
  // its own switch.
  switch (tag_id) {
    case 0x201B: return pick(kSonyFocusMode, *v);
    case 0x201C: return pick(kSonyAfAreaMode, *v);
    case 0xB023: return pick(kSonySceneMode, *v);
    case 0xB025: return pick(kSonyDro, *v);
    case 0xB029: return pick(kSonyColorMode, *v);
    case 0xB041: return pick(kSonyExposureMode, *v);
    default: return std::nullopt;
  }
}

// A coded result passes through untouched. Otherwise this tries the vendor's module table by tag
// id, then the table keyed by tag name, each for unsigned integers only. For example, a Canon U16
// of 14 under tag 0x0044 gives "Daylight Fluorescent" when the group name is "Canon".
std::optional<std::string> mn_print_conv_fallback(std::optional<std::string> coded,
                                                  Manufacturer vendor, const Value& value,
                                                  std::uint16_t tag_id, std::string_view name) {
  if (coded) return coded;
  const auto v = as_integer(value);
  if (!v) return std::nullopt;
  namespace pcg = print_conv_generated;
  // The table text lives for the whole program; it is copied here because the result is an owned
  // string.
  if (auto t = pcg::print_conv(module_text(vendor), tag_id, *v)) return std::string(*t);
  if (auto t = pcg::print_conv_by_name(name, *v)) return std::string(*t);
  return std::nullopt;
}

std::string mn_print_value(Manufacturer vendor, std::uint16_t tag_id, std::string_view name,
                           const Value& value) {
  // The coded step runs first and is passed into the fallback, so a coded text always shadows the
  // tables.
  if (auto t = mn_print_conv_fallback(apply_mn_print_conv(vendor, tag_id, value), vendor, value,
                                      tag_id, name))
    return std::move(*t);
  // Reached for unknown tags and for values that no step names.
  return value.to_display_string();
}

// Indexes the list directly: code 14 gives "Daylight Fluorescent". Codes 7 and 13 hold empty
// texts, and codes from 18 up are out of range; all of these give the empty answer.
std::string_view canon_wb_name(std::uint16_t code) {
  static constexpr const char* kNames[] = {
      "Auto",     "Daylight", "Cloudy",   "Tungsten", "Fluorescent",          "Flash",
      "Custom",   "",         "Shade",    "Kelvin",   "PC Set 1",             "PC Set 2",
      "PC Set 3", "",         "Daylight Fluorescent", "Custom 1", "Custom 2", "Underwater"};
  // Without this guard, a code of 18 or more would read past the 18 names.
  if (code >= std::size(kNames)) return {};
  return kNames[code];
}

}  // namespace metaweft::tags::makernotes
