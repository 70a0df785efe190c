// Canon records the maker-note walker decodes itself: CameraInfo, FileInfo, CropInfo,
// AspectInfo, ProcessingInfo, MeasuredColor, SensorInfo, AFMicroAdj and VignettingCorr.

#include "metadata/makernotes_canon_records.hpp"

#include <cctype>

#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "metadata/makernotes_canon_fields.hpp"
#include "tags/canon_sub.hpp"
#include "tags/makernotes.hpp"

namespace metaweft::metadata::makernotes {
namespace {

using Span = std::span<const std::uint8_t>;
using namespace canon_fields;
using tags::makernotes::mk_canon_str;
using tags::makernotes::read_u16;
using tags::makernotes::read_u32;

bool contains(std::string_view hay, std::string_view needle) {
  return hay.find(needle) != std::string_view::npos;
}

// Shared by CameraInfo's common fields and FileInfo's BracketMode.
constexpr Code kBracketMode[] = {{0, "Off"}, {1, "AEB"}, {2, "FEB"}, {3, "ISO"}, {4, "WB"}};

// Centimetres as metres; 65535 means infinity.
std::string distance_text(std::uint16_t d) {
  // d is in centimetres: 150 gives "1.5 m"; 65535 gives 655.35, the only value above 655.345, so
  // it prints "inf", while 65534 still prints "655.34 m".
  const double m = d / 100.0;
  if (m > 655.345) return "inf";
  return shortest(m) + " m";
}

std::string wb_text(std::uint16_t code, std::string fallback) {
  // Falls back to the caller's text, the code's decimal at every call here, when the lookup yields
  // no name.
  const std::string_view name = tags::makernotes::canon_wb_name(code);
  return name.empty() ? fallback : std::string(name);
}

// Bytes as text up to the last non-NUL character.
std::string text_of(Span b) {
  // Only trailing NULs are stripped; a NUL in the middle stays in the text.
  std::string s = encoding::decode_utf8_or_latin1(b);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

// Linear search by tag name over the tags gathered so far.
bool has_tag(const std::vector<Tag>& tags, std::string_view name) {
  for (const Tag& t : tags)
    if (t.name == name) return true;
  return false;
}

// ---- CameraInfo of the 1D Mark III bodies ----

struct StyleRow {
  // Offset relative to byte 682 of the CameraInfo record; the value there is a 4-byte
  // little-endian signed integer.
  std::uint16_t offset;
  std::string_view name;
};
// Each row is read at 682 + offset, so ContrastStandard spans bytes 682..685 and
// UserDef3PictureStyle 902..905, needing 906 bytes; rows that do not fit are skipped one by one.
constexpr StyleRow kPictureStyles[] = {
    {0, "ContrastStandard"},       {4, "SharpnessStandard"},      {8, "SaturationStandard"},
    {12, "ColorToneStandard"},     {24, "ContrastPortrait"},      {28, "SharpnessPortrait"},
    {32, "SaturationPortrait"},    {36, "ColorTonePortrait"},     {48, "ContrastLandscape"},
    {52, "SharpnessLandscape"},    {56, "SaturationLandscape"},   {60, "ColorToneLandscape"},
    {72, "ContrastNeutral"},       {76, "SharpnessNeutral"},      {80, "SaturationNeutral"},
    {84, "ColorToneNeutral"},      {96, "ContrastFaithful"},      {100, "SharpnessFaithful"},
    {104, "SaturationFaithful"},   {108, "ColorToneFaithful"},    {120, "ContrastMonochrome"},
    {124, "SharpnessMonochrome"},  {136, "FilterEffectMonochrome"},
    {140, "ToningEffectMonochrome"}, {144, "ContrastUserDef1"},   {148, "SharpnessUserDef1"},
    {152, "SaturationUserDef1"},   {156, "ColorToneUserDef1"},    {160, "FilterEffectUserDef1"},
    {164, "ToningEffectUserDef1"}, {168, "ContrastUserDef2"},     {172, "SharpnessUserDef2"},
    {176, "SaturationUserDef2"},   {180, "ColorToneUserDef2"},    {184, "FilterEffectUserDef2"},
    {188, "ToningEffectUserDef2"}, {192, "ContrastUserDef3"},     {196, "SharpnessUserDef3"},
    {200, "SaturationUserDef3"},   {204, "ColorToneUserDef3"},    {208, "FilterEffectUserDef3"},
    {212, "ToningEffectUserDef3"}, {216, "UserDef1PictureStyle"}, {218, "UserDef2PictureStyle"},
    {220, "UserDef3PictureStyle"},
};
// Texts for the three UserDef...PictureStyle rows; other values print as decimal.
constexpr Code kUserDefBase[] = {{0x41, "Standard"}, {0x81, "Standard"}, {0x42, "Portrait"},
                                 {0x82, "Portrait"}, {0x43, "Landscape"}, {0x44, "Neutral"},
                                 {0x45, "Faithful"}, {0x51, "Monochrome"}};
// Codes of byte 48; other values print in decimal.
constexpr Code kOrientation[] = {
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"}};

// Fixed-order readers: the Mark III CameraInfo fields mix big- and little-endian words whatever
// the note's byte order.
std::uint16_t be16(Span b, std::uint64_t at) { return read_u16(b, at, true); }
std::uint16_t le16(Span b, std::uint64_t at) { return read_u16(b, at, false); }
std::uint32_t le32(Span b, std::uint64_t at) { return read_u32(b, at, false); }

// The fixed fields; the first whose size is not met ends them.
void mark3_fixed_fields(Span b, std::vector<Tag>& out) {
  // Each size test guards the bytes read next; the focus distances are big-endian words at the odd
  // offsets 67 and 69, so the upper needs 69 bytes and the lower 71.
  const std::uint64_t size = b.size();
  if (size <= 48) return;
  out.push_back(mk_canon_str("CameraOrientation", named(kOrientation, b[48])));
  if (size <= 68) return;
  if (const std::uint16_t upper = be16(b, 67); upper != 0) {
    out.push_back(mk_canon_str("FocusDistanceUpper", distance_text(upper)));
    if (size > 70) out.push_back(mk_canon_str("FocusDistanceLower", distance_text(be16(b, 69))));
  }
  if (size > 134) out.push_back(mk_canon_str("PictureStyle", std::to_string(b[134])));
  if (size <= 96) return;
  const std::uint16_t wb = le16(b, 94);
  out.push_back(mk_canon_str("WhiteBalance", wb_text(wb, std::to_string(wb))));
  if (size <= 100) return;
  if (const std::uint16_t t = le16(b, 98); t != 0)
    out.push_back(mk_canon_str("ColorTemperature", std::to_string(t)));
  if (size < 275) return;
  // A lens code with no known name prints as its decimal; zero gives no tag.
  if (const std::uint16_t lens = be16(b, 273); lens != 0) {
    const auto name = tags::canon_sub::canon_lens_type_name(lens);
    out.push_back(mk_canon_str("LensType", name ? std::string(*name) : std::to_string(lens)));
  }
  if (size <= 275) return;
  out.push_back(mk_canon_str("MinFocalLength", std::to_string(be16(b, 275))));
  if (size <= 277) return;
  out.push_back(mk_canon_str("MaxFocalLength", std::to_string(be16(b, 277))));
  if (size <= 315) return;
  if (std::string fw = text_of(b.subspan(310, 6)); !fw.empty())
    out.push_back(mk_canon_str("FirmwareVersion", std::move(fw)));
  if (size <= 374) return;
  // FileIndex and ShutterCount are stored one less than shown and DirectoryIndex one more: a
  // stored 99 shows 100, a stored 0 directory shows −1.
  out.push_back(mk_canon_str("FileIndex", std::to_string(std::uint32_t(le32(b, 370) + 1))));
  if (size <= 378) return;
  out.push_back(mk_canon_str("ShutterCount", std::to_string(std::uint32_t(le32(b, 374) + 1))));
  if (size <= 386) return;
  out.push_back(mk_canon_str("DirectoryIndex",
                             std::to_string(static_cast<std::int32_t>(le32(b, 382) - 1))));
}

void mark3_times_and_styles(Span b, std::string_view model, std::vector<Tag>& out) {
  const std::uint64_t size = b.size();
  // TimeStamp1 only for models containing "1D Mark III"; both stamps are converted through
  // unix_time_to_datetime, and a zero stamp gives no tag.
  if (contains(model, "1D Mark III") && size > 1118)
    if (const std::uint32_t s = le32(b, 1114); s != 0)
      out.push_back(mk_canon_str("TimeStamp1", unix_time_to_datetime(s)));
  if (size > 1122)
    if (const std::uint32_t s = le32(b, 1118); s != 0)
      out.push_back(mk_canon_str("TimeStamp", unix_time_to_datetime(s)));
  // The style rows are read only when the record exceeds 904 bytes; each row is then checked
  // against the size on its own.
  if (size <= 904) return;
  for (const StyleRow& row : kPictureStyles) {
    if (std::uint64_t(row.offset) + 686 > size) continue;
    const std::int32_t v = static_cast<std::int32_t>(le32(b, row.offset + 682));
    // The three UserDef...PictureStyle rows are coded; all others are plain signed numbers.
    const bool user_def = row.name.starts_with("UserDef") && row.name.ends_with("PictureStyle");
    out.push_back(mk_canon_str(row.name, user_def ? named(kUserDefBase, v) : std::to_string(v)));
  }
}

// "d.d.d" at 1473..1477.
bool firmware_at_1473(Span b) {
  // size > 1478 covers bytes 1473..1478, the six that the caller's text_of reads, not only the
  // five tested here.
  if (b.size() <= 1478) return false;
  const auto digit = [&](std::size_t i) { return std::isdigit(b[i]) != 0; };
  return digit(1473) && b[1474] == '.' && digit(1475) && b[1476] == '.' && digit(1477);
}

// ---- FileInfo ----

struct FileField {
  // Index of the 16-bit word in the record, read signed.
  std::uint16_t word;
  std::string_view name;
  // How a value is shown: Coded always names it, Decimal prints it, NonNegative drops negatives,
  // NoFFFF drops −1 (0xFFFF), OnOff prints On for any nonzero.
  enum Kind : std::uint8_t { Coded, Decimal, NonNegative, NoFFFF, OnOff } kind;
  Codes codes;
};
constexpr Code kRawJpgSize[] = {{0, "Large"},   {1, "Medium 1"}, {2, "Medium 2"}, {3, "Small 1"},
                                {4, "Small 2"}, {5, "Small 3"},  {14, "Medium"},  {15, "Small"}};
constexpr Code kLongExposureNr[] = {{0, "Off"}, {1, "On (1D)"}, {3, "On"}, {4, "Auto"}};
constexpr Code kWbBracketMode[] = {{0, "Off"}, {1, "On (shift AB)"}, {2, "On (shift GM)"}};
constexpr Code kFilterEffect[] = {
    {0, "None"}, {1, "Yellow"}, {2, "Orange"}, {3, "Red"}, {4, "Green"}};
constexpr Code kToningEffect[] = {
    {0, "None"}, {1, "Sepia"}, {2, "Blue"}, {3, "Purple"}, {4, "Green"}};
constexpr Code kShutterMode[] = {
    {0, "Mechanical"}, {1, "Electronic First Curtain"}, {2, "Electronic"}};

// The fields before the focus distances, then those after them.
constexpr FileField kFileFieldsHead[] = {
    {3, "BracketMode", FileField::Coded, kBracketMode},
    {4, "BracketValue", FileField::Decimal, {}},
    {5, "BracketShotNumber", FileField::Decimal, {}},
    {7, "RawJpgSize", FileField::NonNegative, kRawJpgSize},
    {8, "LongExposureNoiseReduction2", FileField::NonNegative, kLongExposureNr},
    {9, "WBBracketMode", FileField::Coded, kWbBracketMode},
    {12, "WBBracketValueAB", FileField::Decimal, {}},
    {13, "WBBracketValueGM", FileField::Decimal, {}},
    {14, "FilterEffect", FileField::NoFFFF, kFilterEffect},
    {15, "ToningEffect", FileField::NoFFFF, kToningEffect},
    {19, "LiveViewShooting", FileField::OnOff, {}},
};
// Fields past the focus distances at words 20 and 21.
constexpr FileField kFileFieldsTail[] = {
    {23, "ShutterMode", FileField::Coded, kShutterMode},
    {25, "FlashExposureLock", FileField::OnOff, {}},
    {32, "AntiFlicker", FileField::OnOff, {}},
};

// False when the count does not reach the field: the record ends.
bool file_field(const FileField& f, Span b, std::uint32_t count, bool be, std::vector<Tag>& out) {
  // count is in words: a field at word 23 needs count of at least 24; returning false stops the
  // rest of the record.
  if (count <= f.word) return false;
  const std::int16_t v = sword(b, f.word, be);
  switch (f.kind) {
    case FileField::Coded: out.push_back(mk_canon_str(f.name, named(f.codes, v))); break;
    case FileField::Decimal: out.push_back(mk_canon_str(f.name, std::to_string(v))); break;
    case FileField::NonNegative:
      if (v >= 0) out.push_back(mk_canon_str(f.name, named(f.codes, v)));
      break;
    case FileField::NoFFFF:
      if (v != -1) out.push_back(mk_canon_str(f.name, named(f.codes, v)));
      break;
    case FileField::OnOff: out.push_back(mk_canon_str(f.name, v != 0 ? "On" : "Off")); break;
  }
  return true;
}

std::vector<Tag> file_info(Span b, std::uint32_t count, bool be, std::string_view model) {
  std::vector<Tag> out;
  // For 20D and 350D models, words 1 and 2 hold the file number as one 32-bit value: bits 6..15
  // are the directory, and the low six bits shifted up by 8 plus bits 16..23 form the file; n =
  // 0xD21904 gives directory 100, file 4 · 256 + 210 = 1234, printed 100-1234.
  if ((contains(model, "20D") || contains(model, "350D")) && count > 2) {
    const std::uint32_t n = read_u32(b, 2, be);
    const std::uint32_t v = ((n >> 6) & 0x3FF) * 10000 + (((n & 0x3F) << 8) | ((n >> 16) & 0xFF));
    char buf[24];
    std::snprintf(buf, sizeof buf, "%u-%04u", v / 10000, v % 10000);
    out.push_back(mk_canon_str("FileNumber", buf));
  }
  for (const FileField& f : kFileFieldsHead)
    if (!file_field(f, b, count, be, out)) return out;
  // LiveViewShooting needed count > 19, which is all the distances need.
  if (const std::uint16_t upper = word(b, 20, be); upper != 0) {
    out.push_back(mk_canon_str("FocusDistanceUpper", distance_text(upper)));
    if (count <= 21) return out;
    out.push_back(mk_canon_str("FocusDistanceLower", distance_text(word(b, 21, be))));
  }
  for (const FileField& f : kFileFieldsTail)
    if (!file_field(f, b, count, be, out)) return out;
  return out;
}

// ---- the other small records ----

constexpr Code kAspectRatio[] = {{0, "3:2"},   {1, "1:1"},   {2, "4:3"},
                                 {7, "16:9"},  {8, "4:5"},   {12, "3:2 (APS-H crop)"},
                                 {13, "3:2 (APS-C crop)"},   {258, "4:3 crop"}};
constexpr Code kToneCurve[] = {{0, "Standard"}, {1, "Manual"}, {2, "Custom"}};
constexpr Code kSharpnessFrequency[] = {{0, "n/a"},      {1, "Lowest"}, {2, "Low"},
                                        {3, "Standard"}, {4, "High"},   {5, "Highest"}};
constexpr Code kProcessingPictureStyle[] = {
    {0, "None"},         {1, "Standard"},     {0x81, "Standard"},  {2, "Portrait"},
    {0x82, "Portrait"},  {3, "High Saturation"}, {4, "Adobe RGB"}, {5, "Low Saturation"},
    {6, "CM Set 1"},     {7, "CM Set 2"},     {0x21, "User Def. 1"}, {0x22, "User Def. 2"},
    {0x23, "User Def. 3"}, {0x41, "PC 1"},    {0x42, "PC 2"},      {0x43, "PC 3"},
    {0x83, "Landscape"}, {0x84, "Neutral"},   {0x85, "Faithful"},  {0x86, "Monochrome"},
    {0x87, "Auto"},      {0x88, "Fine Detail"}, {0xFF, "n/a"}};
constexpr Code kAfMicroAdjMode[] = {
    {0, "Disable"}, {1, "Adjust all by the same amount"}, {2, "Adjust by lens"}};

std::vector<Tag> crop_info(Span b, std::uint32_t count, bool be) {
  std::vector<Tag> out;
  if (count < 4) return out;
  constexpr std::string_view kNames[] = {"CropLeftMargin", "CropRightMargin", "CropTopMargin",
                                         "CropBottomMargin"};
  for (std::uint64_t i = 0; i < 4; ++i)
    out.push_back(mk_canon_str(kNames[i], std::to_string(word(b, i, be))));
  return out;
}

// Values here are 32-bit, so count 5 covers the ratio and four dimensions at bytes 4..19; an
// unknown ratio code gives no AspectRatio tag rather than a decimal.
std::vector<Tag> aspect_info(Span b, std::uint32_t count, bool be) {
  std::vector<Tag> out;
  if (count < 1) return out;
  if (const auto ratio = code_text(kAspectRatio, read_u32(b, 0, be)); !ratio.empty())
    out.push_back(mk_canon_str("AspectRatio", std::string(ratio)));
  if (count < 5) return out;
  constexpr std::string_view kNames[] = {"CroppedImageWidth", "CroppedImageHeight",
                                         "CroppedImageLeft", "CroppedImageTop"};
  for (std::uint64_t i = 0; i < 4; ++i)
    out.push_back(mk_canon_str(kNames[i], std::to_string(read_u32(b, 4 + 4 * i, be))));
  return out;
}

std::vector<Tag> processing_info(Span b, std::uint32_t count, bool be) {
  std::vector<Tag> out;
  // Words 1 and 3..7 need count of at least 8; words 0 and 2 are not read, and each later field
  // needs its own word inside the count.
  if (count <= 7) return out;
  const auto signed_word = [&](std::string_view name, std::uint64_t i) {
    out.push_back(mk_canon_str(name, std::to_string(sword(b, i, be))));
  };
  out.push_back(mk_canon_str("ToneCurve", named(kToneCurve, sword(b, 1, be))));
  out.push_back(mk_canon_str("SharpnessFrequency", named(kSharpnessFrequency, sword(b, 3, be))));
  signed_word("SensorRedLevel", 4);
  signed_word("SensorBlueLevel", 5);
  signed_word("WhiteBalanceRed", 6);
  signed_word("WhiteBalanceBlue", 7);
  if (count <= 8) return out;
  // A white-balance word with its top bit set gives no tag.
  if (const std::uint16_t wb = word(b, 8, be); (wb & 0x8000) == 0)
    out.push_back(mk_canon_str("WhiteBalance", wb_text(wb, std::to_string(wb))));
  if (count <= 9) return out;
  out.push_back(mk_canon_str("ColorTemperature", std::to_string(word(b, 9, be))));
  if (count <= 10) return out;
  // Only the low byte names the style; unknown bytes print as hex, e.g. 0x24 gives "0x24".
  const int style = word(b, 10, be) & 0xFF;
  std::string style_text(code_text(kProcessingPictureStyle, style));
  if (style_text.empty()) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%x", style);
    style_text = buf;
  }
  out.push_back(mk_canon_str("PictureStyle", std::move(style_text)));
  // Words 11..13 come as a group, so 14 words are needed; DigitalGain is in tenths, 15 gives 1.5.
  if (count < 14) return out;
  out.push_back(mk_canon_str("DigitalGain", shortest(sword(b, 11, be) / 10.0)));
  signed_word("WBShiftAB", 12);
  signed_word("WBShiftGM", 13);
  if (count <= 14) return out;
  signed_word("UnsharpMaskFineness", 14);
  if (count <= 15) return out;
  signed_word("UnsharpMaskThreshold", 15);
  return out;
}

std::vector<Tag> measured_color(Span b, std::uint32_t count, bool be) {
  if (count < 5) return {};
  // Word 0 is skipped; words 1..4 are the RGGB values.
  return {mk_canon_str("MeasuredRGGB", word_list(b, 1, 4, be))};
}

std::vector<Tag> sensor_info(Span b, std::uint32_t count, bool be) {
  std::vector<Tag> out;
  if (count < 13) return out;
  // Words 0, 3 and 4 are not read; all fields are signed.
  constexpr std::pair<std::uint8_t, std::string_view> kFields[] = {
      {1, "SensorWidth"},          {2, "SensorHeight"},         {5, "SensorLeftBorder"},
      {6, "SensorTopBorder"},      {7, "SensorRightBorder"},    {8, "SensorBottomBorder"},
      {9, "BlackMaskLeftBorder"},  {10, "BlackMaskTopBorder"},  {11, "BlackMaskRightBorder"},
      {12, "BlackMaskBottomBorder"}};
  for (const auto& [i, name] : kFields) out.push_back(mk_canon_str(name, std::to_string(sword(b, i, be))));
  return out;
}

// Always little-endian: the mode at bytes 4..7, then a signed numerator and denominator at 8 and
// 12; the ratio is rounded to a whole number, ties to even, and a zero denominator gives 0, so 7 /
// 2 = 3.5 gives "4".
std::vector<Tag> af_micro_adj(Span b) {
  std::vector<Tag> out;
  if (b.size() <= 7) return out;
  out.push_back(mk_canon_str("AFMicroAdjMode",
                             named(kAfMicroAdjMode, static_cast<std::int32_t>(le32(b, 4)))));
  if (b.size() <= 15) return out;
  const auto num = static_cast<std::int32_t>(le32(b, 8));
  const auto den = static_cast<std::int32_t>(le32(b, 12));
  out.push_back(mk_canon_str("AFMicroAdjValue", fixed(den == 0 ? 0.0 : double(num) / den, 0)));
  return out;
}

}  // namespace

// Used for the CameraInfo time stamps; the text comes from local_date::utc_datetime.
std::string unix_time_to_datetime(std::uint32_t seconds) {
  return local_date::utc_datetime(seconds);
}

std::vector<Tag> decode_canon_camera_info_common(Span bytes, std::uint32_t count,
                                                 bool big_endian) {
  // With more than five values this always returns three tags, zeros when the bytes are too few.
  if (count <= 5) return {};
  const std::uint64_t size = bytes.size();
  std::int32_t mode = 0, value = 0, shot = 0;
  // When the bytes hold count 16-bit words, words 3, 4 and 5 (bytes 6, 8 and 10) are read signed;
  // otherwise, with at least four bytes, bytes 3, 4 and 5 are read as signed 8-bit values, the
  // last two only if present.
  if (size >= 2 * std::uint64_t(count)) {
    mode = static_cast<std::int16_t>(read_u16(bytes, 6, big_endian));
    value = static_cast<std::int16_t>(read_u16(bytes, 8, big_endian));
    shot = static_cast<std::int16_t>(read_u16(bytes, 10, big_endian));
  } else if (size >= 4) {
    const auto sbyte = [&](std::size_t i) { return static_cast<std::int8_t>(bytes[i]); };
    mode = sbyte(3);
    value = size > 4 ? sbyte(4) : 0;
    shot = size >= 6 ? sbyte(5) : 0;
  }
  Tag bracket_mode = mk_canon_str("BracketMode", named(kBracketMode, mode));
  // BracketMode alone carries a description and the numeric mode as its raw value beside the text.
  bracket_mode.description = "Bracket Mode";
  bracket_mode.raw_value = Value::i32(mode);
  return {std::move(bracket_mode), tags::makernotes::mk_canon("BracketValue", Value::i32(value)),
          tags::makernotes::mk_canon("BracketShotNumber", Value::i32(shot))};
}

std::vector<Tag> decode_canon_camera_info_fields(Span bytes, std::uint32_t, bool,
                                                 std::string_view model, bool layout_found) {
  std::vector<Tag> out;
  // The Mark III fields come only when the caller found the layout and the model matches; the
  // count and byte order are not used.
  if (layout_found && (contains(model, "1D Mark III") || contains(model, "1DS Mark III"))) {
    mark3_fixed_fields(bytes, out);
    mark3_times_and_styles(bytes, model, out);
  }
  // FirmwareVersion from byte 1473 is added for any model when the d.d.d pattern is present,
  // unless the Mark III pass already gave one from byte 310.
  if (firmware_at_1473(bytes) && !has_tag(out, "FirmwareVersion"))
    if (std::string fw = text_of(bytes.subspan(1473, 6)); !fw.empty())
      out.push_back(mk_canon_str("FirmwareVersion", std::move(fw)));
  return out;
}

std::vector<Tag> decode_canon_record(std::uint16_t tag_id, Span bytes, std::uint32_t count,
                                     bool big_endian, std::string_view model) {
  // Dispatch by maker-note tag id; ids without a case give no tags.
  switch (tag_id) {
    case 0x0093: return file_info(bytes, count, big_endian, model);
    case 0x0098: return crop_info(bytes, count, big_endian);
    case 0x009A: return aspect_info(bytes, count, big_endian);
    case 0x00A0: return processing_info(bytes, count, big_endian);
    case 0x00AA: return measured_color(bytes, count, big_endian);
    case 0x00E0: return sensor_info(bytes, count, big_endian);
    case 0x4013: return af_micro_adj(bytes);
    case 0x4015:
      if (count < 1) return {};
      // VignettingCorr reports only its first byte, as the version.
      return {mk_canon_str("VignettingCorrVersion", std::to_string(bytes.empty() ? 0 : bytes[0]))};
    default: return {};
  }
}

}  // namespace metaweft::metadata::makernotes
