// Pentax: the entries whose coded values become finished texts, and the binary records
// (camera settings, AE, AF, shake reduction, lens, flash, colour, camera and battery).

#include "metadata/makernotes_pentax.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "base/text_number.hpp"
#include "tags/makernotes.hpp"

namespace metaweft::metadata::makernotes {
namespace {

using Span = std::span<const std::uint8_t>;
using text_number::fixed;
using tags::makernotes::mk_pentax;
using tags::makernotes::read_u16;
using tags::makernotes::read_u32;

// One entry of a lookup table that maps a raw numeric field value to its display text; tables are
// searched linearly, and the first entry with an equal value wins.
struct Code {
  unsigned value;
  const char* text;
};
using Codes = std::span<const Code>;

// Returns nullptr when no entry matches. Callers use that either to fall back to a number or to
// skip emitting the tag altogether.
const char* find_code(Codes codes, unsigned v) {
  for (const Code& c : codes)
    if (c.value == v) return c.text;
  return nullptr;
}
// Table text when known, otherwise the plain decimal digits; for example, 42 looked up in kQuality
// gives "42".
std::string named_or_decimal(Codes codes, unsigned v) {
  const char* t = find_code(codes, v);
  return t ? t : std::to_string(v);
}
// Only the low byte is printed, as two lowercase hex digits: 0x1AB gives "0xab". Eight chars hold
// "0x", two digits and the terminator.
std::string hex_form(unsigned b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02x", b & 0xFF);
  return buf;
}
// Used for the flash bytes, where an unknown code is shown in hex instead of decimal.
std::string named_or_hex(Codes codes, unsigned v) {
  const char* t = find_code(codes, v);
  return t ? t : hex_form(v);
}
// The names of the set bits, ", "-joined in ascending order; empty when none has a name.
std::string bit_names(unsigned v, std::span<const char* const> names) {
  // Bits at or above names.size() are ignored, as are bits whose name is null. For example, v =
  // 0b101 with names {"A", "B", "C"} gives "A, C".
  std::string out;
  for (std::size_t bit = 0; bit < names.size(); ++bit) {
    if (!(v & (1u << bit)) || !names[bit]) continue;
    if (!out.empty()) out += ", ";
    out += names[bit];
  }
  return out;
}

// 2 raised to x, computed as exp(x·ln 2); for whole x the result can differ from the exact power
// in its last bits.
double pow2(double x) { return std::exp(x * std::numbers::ln2); }
// "{}" of a 64-bit float.
std::string shortest(double x) { return value::format_float_positional(x); }
// "{:+.1}"; exactly 0 gives "0".
std::string signed_tenths(double x) {
  // Only an exact zero is special-cased: 0.04 still becomes "+" followed by fixed(0.04, 1).
  if (x == 0) return "0";
  // Positive values get an explicit "+", while negatives keep the minus sign from fixed: 0.5 gives
  // "+0.5".
  return (x > 0 ? "+" : "") + fixed(x, 1);
}

// Conversions of doubles to integers saturate; NaN gives 0.
std::uint64_t to_u64(double x) {
  // The negated comparison catches NaN, zero and negatives in one test, all giving 0.
  if (!(x > 0)) return 0;
  // The literal rounds to 2^64 as a double, so everything from 2^64 up saturates and the cast
  // below stays in range.
  if (x >= 18446744073709551615.0) return UINT64_MAX;
  // Truncates toward zero, so 2.9 gives 2.
  return static_cast<std::uint64_t>(x);
}
// Saturates at UINT32_MAX after the 64-bit conversion; NaN and negatives still give 0.
std::uint32_t to_u32(double x) {
  const std::uint64_t v = to_u64(x);
  return v > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(v);
}
// Unlike to_u64, negatives are kept. Both bounds are powers of two as doubles, and anything at or
// past them clamps; the cast truncates toward zero.
std::int64_t to_i64(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775807.0) return INT64_MAX;
  if (x <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<std::int64_t>(x);
}

// ---- special tags ----

constexpr Code kQuality[] = {{65535, "n/a"},  {0, "Good"},    {1, "Better"},
                             {2, "Best"},     {3, "TIFF"},    {4, "RAW"},
                             {5, "Premium"},  {7, "RAW (pixel shift enabled)"},
                             {8, "Dynamic Pixel Shift"},      {9, "Monochrome"}};
// The 65534 and 65535 codes are the top of the unsigned 16-bit range read from the SHORT value.
constexpr Code kWhiteBalance[] = {
    {65534, "Unknown"}, {65535, "User-Selected"}, {0, "Auto"}, {1, "Daylight"}, {2, "Shade"},
    {3, "Fluorescent"}, {4, "Tungsten"}, {5, "Manual"}, {6, "Daylight Fluorescent"},
    {7, "Day White Fluorescent"}, {8, "White Fluorescent"}, {9, "Flash"}, {10, "Cloudy"},
    {11, "Warm White Fluorescent"}, {14, "Multi Auto"}, {15, "Color Temperature Enhancement"},
    {17, "Kelvin"}};
// The nine shared level entries; Saturation and Contrast differ only in the text given to 65535.
// The macro is undefined right after use.
#define MW_PENTAX_LEVELS                                                                      \
  {0, "-2 (low)"}, {1, "0 (normal)"}, {2, "+2 (high)"}, {3, "-1 (medium low)"},               \
      {4, "+1 (medium high)"}, {5, "-3 (very low)"}, {6, "+3 (very high)"}, {7, "-4 (minimum)"}, \
      {8, "+4 (maximum)"}
constexpr Code kSaturation[] = {{65535, "None"}, MW_PENTAX_LEVELS};
constexpr Code kContrast[] = {{65535, "n/a"}, MW_PENTAX_LEVELS};
#undef MW_PENTAX_LEVELS
constexpr Code kSharpness[] = {{0, "-2 (soft)"},        {1, "0 (normal)"},       {2, "+2 (hard)"},
                               {3, "-1 (medium soft)"}, {4, "+1 (medium hard)"}, {5, "-3 (very soft)"},
                               {6, "+3 (very hard)"},   {7, "-4 (minimum)"},     {8, "+4 (maximum)"}};
constexpr Code kMonochromeToning[] = {{65535, "None"}, {0, "-4"}, {1, "-3"}, {2, "-2"}, {3, "-1"},
                                      {4, "0"},        {5, "1"},  {6, "2"},  {7, "3"},  {8, "4"}};

// Key is the decimal pair "first second" built from bytes 0 and 1 of the PictureMode entry.
struct PictureMode {
  const char* key;
  const char* text;
};
// Every key is two decimal byte values separated by one space, and must match the text
// picture_mode builds exactly.
constexpr PictureMode kPictureModes[] = {
    {"0 0", "Program"}, {"0 1", "Hi-speed Program"}, {"0 2", "DOF Program"},
    {"0 3", "MTF Program"}, {"0 4", "Standard"}, {"0 5", "Portrait"}, {"0 6", "Landscape"},
    {"0 7", "Macro"}, {"0 8", "Sport"}, {"0 9", "Night Scene Portrait"}, {"0 10", "No Flash"},
    {"0 11", "Night Scene"}, {"0 12", "Surf & Snow"}, {"0 13", "Text"}, {"0 14", "Sunset"},
    {"0 15", "Kids"}, {"0 16", "Pet"}, {"0 17", "Candlelight"}, {"0 18", "Museum"},
    {"0 19", "Food"}, {"0 20", "Stage Lighting"}, {"0 21", "Night Snap"}, {"0 23", "Blue Sky"},
    {"0 24", "Sunset"}, {"0 26", "Night Scene HDR"}, {"0 27", "HDR"}, {"0 28", "Quick Macro"},
    {"0 29", "Forest"}, {"0 30", "Backlight Silhouette"}, {"0 31", "Max. Aperture Priority"},
    {"0 32", "DOF"}, {"1 4", "Auto PICT (Standard)"}, {"1 5", "Auto PICT (Portrait)"},
    {"1 6", "Auto PICT (Landscape)"}, {"1 7", "Auto PICT (Macro)"}, {"1 8", "Auto PICT (Sport)"},
    {"2 0", "Program (HyP)"}, {"2 1", "Hi-speed Program (HyP)"}, {"2 2", "DOF Program (HyP)"},
    {"2 3", "MTF Program (HyP)"}, {"2 22", "Shallow DOF (HyP)"}, {"3 0", "Green Mode"},
    {"4 0", "Shutter Speed Priority"}, {"4 2", "Shutter Speed Priority 2"},
    {"4 31", "Shutter Speed Priority 31"}, {"5 0", "Aperture Priority"},
    {"5 2", "Aperture Priority 2"}, {"5 31", "Aperture Priority 31"},
    {"6 0", "Program Tv Shift"}, {"7 0", "Program Av Shift"}, {"8 0", "Manual"}, {"9 0", "Bulb"},
    {"10 0", "Aperture Priority, Off-Auto-Aperture"}, {"11 0", "Manual, Off-Auto-Aperture"},
    {"12 0", "Bulb, Off-Auto-Aperture"}, {"13 0", "Shutter & Aperture Priority AE"},
    {"14 0", "Shutter Priority AE"}, {"15 0", "Sensitivity Priority AE"},
    {"16 0", "Flash X-Sync Speed AE"}, {"17 0", "Flash X-Sync Speed"},
    {"18 0", "Auto Program (Normal)"}, {"18 1", "Auto Program (Hi-speed)"},
    {"18 2", "Auto Program (DOF)"}, {"18 3", "Auto Program (MTF)"},
    {"18 22", "Auto Program (Shallow DOF)"}, {"19 0", "Astrotracer"}, {"20 22", "Blur Control"},
    {"24 0", "Aperture Priority (Adv.Hyp)"}, {"25 0", "Manual Exposure (Adv.Hyp)"},
    {"26 0", "Shutter and Aperture Priority (TAv)"}, {"249 0", "Movie (TAv)"},
    {"250 0", "Movie (TAv, Auto Aperture)"}, {"251 0", "Movie (Manual)"},
    {"252 0", "Movie (Manual, Auto Aperture)"}, {"253 0", "Movie (Av)"},
    {"254 0", "Movie (Av, Auto Aperture)"}, {"255 0", "Movie (P, Auto Aperture)"},
    {"255 4", "Video (4)"}};

// Used for both byte 0 and byte 3 of the DriveMode entry.
constexpr Code kDrive[] = {{255, "Video"},
                           {0, "Single-frame"},
                           {1, "Continuous"},
                           {2, "Continuous (Hi)"},
                           {3, "Burst"},
                           {4, "Self-timer (12 s)"},
                           {5, "Self-timer (2 s)"},
                           {6, "Remote Control (3 s delay)"},
                           {7, "Remote Control"},
                           {8, "Exposure Bracket"},
                           {9, "Multiple Exposure"}};
constexpr Code kShutterRelease[] = {{0, "Shutter Button"}, {1, "Remote Control"}, {2, "Mirror Lock-up"}};

struct ModelName {
  std::uint32_t id;
  const char* name;
};
// Searched linearly by pentax_model_id_name; 77112 and 77310 both give "K-x".
constexpr ModelName kModels[] = {
    {76700, "Optio 330RS"}, {76845, "Optio 450"}, {77010, "Optio 550"}, {77072, "Optio 33L"},
    {77086, "K10D"},        {77088, "GX10"},      {77090, "K20D"},      {77092, "K200D"},
    {77094, "K2000"},       {77096, "K-m"},       {77108, "645D"},      {77110, "K-7"},
    {77112, "K-x"},         {77114, "K-r"},       {77116, "K-5"},       {77118, "K-5 II"},
    {77120, "K-30"},        {77121, "K-01"},      {77123, "K-50"},      {77124, "K-500"},
    {77125, "K-3"},         {77126, "K-5 II s"},  {77127, "K-3 II"},    {77128, "K-S1"},
    {77129, "K-S2"},        {77131, "K-70"},      {77132, "KP"},        {77133, "K-1"},
    {77134, "K-1 Mark II"}, {77310, "K-x"}};

// Zero-pads to at least two digits: 5 gives "05", while 123 stays "123".
std::string two(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02u", v);
  return buf;
}

// Needs at least three bytes, which the caller's count and length test guarantees. For example,
// bytes 5, 0, 1 make key "5 0" and give "Aperture Priority; 1/3 EV steps". A pair not in the table
// is shown as the raw pair.
std::string picture_mode(Span b) {
  const std::string key = std::to_string(b[0]) + " " + std::to_string(b[1]);
  std::string mode = key;
  for (const auto& m : kPictureModes)
    if (key == m.key) mode = m.text;
  // Step code 0 is half stops and 1 is third stops; any other value is printed in decimal.
  const std::string step = b[2] == 0 ? "1/2 EV steps" : b[2] == 1 ? "1/3 EV steps" : std::to_string(b[2]);
  return mode + "; " + step;
}

// Reads four bytes. Bytes 1, 0, 2, 8 give "Continuous; n/a; Mirror Lock-up; Exposure Bracket";
// byte 1 is "n/a" when 0 or 255.
std::string drive_mode(Span b) {
  const std::string b1 = b[1] == 0 || b[1] == 255 ? "n/a" : std::to_string(b[1]);
  return named_or_decimal(kDrive, b[0]) + "; " + b1 + "; " + named_or_decimal(kShutterRelease, b[2]) +
         "; " + named_or_decimal(kDrive, b[3]);
}

std::string firmware(Span b) {
  return std::to_string(255 - b[0]) + "." + two(255 - b[1]) + "." + two(255 - b[2]) + "." +
         two(255 - b[3]);
}

// The text of one special tag; nothing when the entry is not one or fails its shape test.
std::optional<std::pair<const char*, std::string>> special(std::uint16_t tag, std::uint16_t type,
                                                           std::uint32_t count, Span b, bool be) {
  // len is the number of value bytes actually available, which can be fewer than count implies;
  // every case checks it before reading.
  const std::size_t len = b.size();
  // Reads the first two value bytes in the note's byte order.
  const auto u16 = [&] { return read_u16(b, 0, be); };
  // Shape shared by most cases: a single SHORT (TIFF type 3) with its two bytes present.
  const bool one_short = type == 3 && count == 1 && len >= 2;
  switch (tag) {
    case 0x0000:
      // Four BYTE values printed dotted, such as 3.0.0.0.
      if (type != 1 || count != 4 || len < 4) return std::nullopt;
      return std::pair{"PentaxVersion", std::to_string(b[0]) + "." + std::to_string(b[1]) + "." +
                                            std::to_string(b[2]) + "." + std::to_string(b[3])};
    case 0x0001:
      if (!one_short) return std::nullopt;
      return std::pair{"PentaxModelType", std::to_string(u16())};
    case 0x0005: {
      // Accepts LONG or SLONG (types 4 and 9); an unknown id is printed in decimal.
      if ((type != 4 && type != 9) || count != 1 || len < 4) return std::nullopt;
      const std::uint32_t id = read_u32(b, 0, be);
      const auto name = pentax_model_id_name(id);
      return std::pair{"PentaxModelID", name ? std::string(*name) : std::to_string(id)};
    }
    case 0x0006: {
      // Four UNDEFINED bytes: a 16-bit year, then month and day, printed as YYYY:MM:DD.
      if (type != 7 || count != 4 || len < 4) return std::nullopt;
      // The year is a byte string: big-endian in every note.
      char buf[32];
      std::snprintf(buf, sizeof buf, "%04u:%02u:%02u", unsigned(b[0] << 8 | b[1]), unsigned(b[2]),
                    unsigned(b[3]));
      return std::pair{"Date", std::string(buf)};
    }
    case 0x0007:
      // Three UNDEFINED bytes (hour, minute, second), each zero-padded; any extra bytes are
      // ignored.
      if (type != 7 || count < 3 || len < 3) return std::nullopt;
      return std::pair{"Time", two(b[0]) + ":" + two(b[1]) + ":" + two(b[2])};
    case 0x0008:
      // Accepts SHORT or SSHORT; the value is read unsigned, so 65535 maps to "n/a".
      if ((type != 3 && type != 8) || count != 1 || len < 2) return std::nullopt;
      return std::pair{"Quality", named_or_decimal(kQuality, u16())};
    case 0x0013:
      if (!one_short) return std::nullopt;
      // Stored in tenths: 56 gives "5.6".
      return std::pair{"FNumber", fixed(u16() / 10.0, 1)};
    case 0x0016: {
      // One or two values are accepted, but only the first is read. It is signed, in tenths,
      // offset by 50: 47 gives "-0.3" and 50 gives "0".
      if ((type != 3 && type != 8) || count > 2 || len < 2) return std::nullopt;
      const double ev = (static_cast<std::int16_t>(u16()) - 50) / 10.0;
      return std::pair{"ExposureCompensation", signed_tenths(ev)};
    }
    case 0x0019:
      if (!one_short) return std::nullopt;
      return std::pair{"WhiteBalance", named_or_decimal(kWhiteBalance, u16())};
    case 0x001F:
      if (!one_short) return std::nullopt;
      return std::pair{"Saturation", named_or_decimal(kSaturation, u16())};
    case 0x0020:
      if (!one_short) return std::nullopt;
      return std::pair{"Contrast", named_or_decimal(kContrast, u16())};
    case 0x0021:
      if (!one_short) return std::nullopt;
      return std::pair{"Sharpness", named_or_decimal(kSharpness, u16())};
    case 0x0027:
    case 0x0028:
      if (type != 7 || count != 4 || len < 4) return std::nullopt;
      // One case serves both firmware tags, which share the complemented-byte form.
      return std::pair{tag == 0x0027 ? "DSPFirmwareVersion" : "CPUFirmwareVersion", firmware(b)};
    case 0x0033:
      // Three or more BYTE values; only the first three are used.
      if (type != 1 || count < 3 || len < 3) return std::nullopt;
      return std::pair{"PictureMode", picture_mode(b)};
    case 0x0034:
      if (type != 1 || count < 4 || len < 4) return std::nullopt;
      return std::pair{"DriveMode", drive_mode(b)};
    case 0x006C: {
      // Two signed shorts; the second is shown only when non-zero, so (-1, 0) gives "-1" and (2,
      // -1) gives "2 -1".
      if (type != 8 || count != 2 || len < 4) return std::nullopt;
      const auto hi = static_cast<std::int16_t>(read_u16(b, 0, be));
      const auto lo = static_cast<std::int16_t>(read_u16(b, 2, be));
      return std::pair{"HighLowKeyAdj",
                       lo == 0 ? std::to_string(hi) : std::to_string(hi) + " " + std::to_string(lo)};
    }
    case 0x0074:
      if (!one_short) return std::nullopt;
      return std::pair{"MonochromeToning", named_or_decimal(kMonochromeToning, u16())};
    // Any tag not listed here yields no special text.
    default: return std::nullopt;
  }
}

// ---- camera settings ----

constexpr Code kPictureMode2[] = {
    {0, "Scene Mode"}, {1, "Auto PICT"}, {2, "Program AE"}, {3, "Green Mode"},
    {4, "Shutter Speed Priority"}, {5, "Aperture Priority"}, {6, "Program Tv Shift"},
    {7, "Program Av Shift"}, {8, "Manual"}, {9, "Bulb"},
    {10, "Aperture Priority, Off-Auto-Aperture"}, {11, "Manual, Off-Auto-Aperture"},
    {12, "Bulb, Off-Auto-Aperture"}, {13, "Shutter & Aperture Priority AE"},
    {15, "Sensitivity Priority AE"}, {16, "Flash X-Sync Speed AE"}};
// Indexed by the high nibble of camera-settings byte 2. kFlashOptions2 below holds the same codes
// with different capitalisation and is used for byte 16 in the model group.
constexpr Code kFlashOptions[] = {{0, "Normal"}, {1, "Red-eye reduction"}, {2, "Auto"},
                                  {3, "Auto, Red-eye reduction"}, {5, "Wireless (Master)"},
                                  {6, "Wireless (Control)"}, {8, "Slow-sync"},
                                  {9, "Slow-sync, Red-eye reduction"}, {10, "Trailing-curtain Sync"}};
constexpr Code kFlashOptions2[] = {{0, "Normal"}, {1, "Red-eye Reduction"}, {2, "Auto"},
                                   {3, "Auto, Red-eye Reduction"}, {5, "Wireless (Master)"},
                                   {6, "Wireless (Control)"}, {8, "Slow Sync"},
                                   {9, "Slow Sync, Red-eye Reduction"}, {10, "Trailing Curtain Sync"}};
constexpr Code kWhiteBalanceSet[] = {
    {0, "Auto"}, {1, "Daylight"}, {2, "Shade"}, {3, "Cloudy"}, {4, "Daylight Fluorescent"},
    {5, "Day White Fluorescent"}, {6, "White Fluorescent"}, {7, "Tungsten"}, {8, "Flash"},
    {9, "Manual"}, {12, "Set Color Temperature 1"}, {13, "Set Color Temperature 2"},
    {14, "Set Color Temperature 3"}};
constexpr Code kRawAndJpg[] = {
    {1, "JPEG (Best)"}, {4, "RAW (PEF, Best)"}, {5, "RAW+JPEG (PEF, Best)"},
    {8, "RAW (DNG, Best)"}, {9, "RAW+JPEG (DNG, Best)"}, {33, "JPEG (Better)"},
    {36, "RAW (PEF, Better)"}, {37, "RAW+JPEG (PEF, Better)"}, {40, "RAW (DNG, Better)"},
    {41, "RAW+JPEG (DNG, Better)"}, {65, "JPEG (Good)"}, {68, "RAW (PEF, Good)"},
    {69, "RAW+JPEG (PEF, Good)"}, {72, "RAW (DNG, Good)"}, {73, "RAW+JPEG (DNG, Good)"}};
constexpr Code kBracketStep[] = {{3, "0.3"}, {4, "0.5"},  {5, "0.7"},  {8, "1.0"},
                                 {11, "1.3"}, {12, "1.5"}, {13, "1.7"}, {16, "2.0"}};
// The high nibble is the shot index minus one and the low nibble the series length: 0x13 gives "2
// of 3".
constexpr Code kBracketShot[] = {{0, "n/a"},     {0x02, "1 of 2"}, {0x03, "1 of 3"}, {0x05, "1 of 5"},
                                 {0x12, "2 of 2"}, {0x13, "2 of 3"}, {0x15, "2 of 5"}, {0x23, "3 of 3"},
                                 {0x25, "3 of 5"}, {0x35, "4 of 5"}, {0x45, "5 of 5"}};
// Indexed by the low nibble of byte 3; larger values are printed in decimal.
constexpr const char* kFocusModes2[] = {"Manual", "AF-S", "AF-C", "AF-A"};
// Bit names for the 16-bit AF mask in bytes 4 and 5, from bit 0 (upper-left) to bit 10
// (lower-right); higher bits have no name.
constexpr const char* kAfPointsSelected2[] = {"Upper-left", "Top",       "Upper-right", "Left",
                                              "Mid-left",   "Center",    "Mid-right",   "Right",
                                              "Lower-left", "Bottom",    "Lower-right"};
// All eight bits of byte 7 are named, so any non-zero byte yields at least one name.
constexpr const char* kDriveMode2[] = {"Continuous",        "Continuous (Lo)",
                                       "Self-timer (12 s)", "Self-timer (2 s)",
                                       "Remote Control (3 s delay)", "Remote Control",
                                       "Exposure Bracket",  "Multiple Exposure"};

// Two bits of a metering nibble: the lower one centre-weighted, the upper one spot.
std::string metering(unsigned v, unsigned cw_bit, unsigned spot_bit) {
  // The caller chooses which bits mean centre-weighted and spot. A zero value is tested first. A
  // value with only other bits set is printed whole: metering(4, 1, 2) gives "4".
  const bool cw = v & cw_bit, spot = v & spot_bit;
  if (v == 0) return "Multi-segment";
  if (cw && spot) return "Center-weighted average, Spot";
  if (cw) return "Center-weighted average";
  if (spot) return "Spot";
  return std::to_string(v);
}

// The eighth-stop value of v against base; odd codes of thirds move by a third of a step.
double step_value(int e, unsigned v) {
  // e is a signed offset in eighths of a stop. The parity of v decides whether third-stop
  // correction applies; callers pass a v whose parity matches e.
  double x = e;
  if (v % 2 == 1) {
    // For e = 3 and odd v, x becomes 8/3, a third of a stop; for e = 5 it becomes 16/3, two
    // thirds. Negative e is mirrored, so e = -3 gives -8/3.
    const int m = std::abs(e) % 8;
    const double toward = e < 0 ? 1.0 / 3 : -1.0 / 3;
    if (m == 3) x += toward;
    else if (m == 5) x -= toward;
  }
  return x;
}

// Eighths of a stop from ISO 100, with 0.5 added so the later truncation rounds. For example, v =
// 40 gives 200.5, hence 200; v = 35 (odd) gives 100·2^(1/3) + 0.5, about 126.5, hence 126.
double iso_of(unsigned v) { return 100 * pow2(step_value(int(v) - 32, v) / 8) + 0.5; }

std::string tv_setting(unsigned v) {
  // Seconds as a power of two in eighths from 68: v = 60 gives t = 0.5.
  const double t = pow2(step_value(int(v) - 68, v) / 8);
  // Below one second, the reciprocal is rounded: t = 0.5 gives 2.5, truncated to 2, so "1/2".
  if (t < 1) return "1/" + std::to_string(to_u32(1 / t + 0.5));
  return shortest(t);
}

// ---- AE, AF and SR ----

constexpr Code kAeProgramModes[] = {
    {0, "M, P or TAv"}, {1, "Av, B or X"}, {2, "Tv"}, {3, "Sv or Green Mode"},
    {8, "Hi-speed Program"}, {11, "Hi-speed Program (P-Shift)"}, {16, "DOF Program"},
    {19, "DOF Program (P-Shift)"}, {24, "MTF Program"}, {27, "MTF Program (P-Shift)"},
    {35, "Standard"}, {43, "Portrait"}, {51, "Landscape"}, {59, "Macro"}, {67, "Sport"},
    {75, "Night Scene Portrait"}, {83, "No Flash"}, {91, "Night Scene"}, {99, "Surf & Snow"},
    {107, "Text"}, {115, "Sunset"}, {123, "Kids"}, {131, "Pet"}, {139, "Candlelight"},
    {147, "Museum"}, {184, "Shallow DOF Program"}};
// Indexed by the high nibble of AE byte 14; values past the table print in decimal.
constexpr const char* kAeWhiteBalance[] = {"Standard",          "Daylight",
                                           "Shade",             "Cloudy",
                                           "Daylight Fluorescent", "Day White Fluorescent",
                                           "White Fluorescent", "Tungsten",
                                           "Unknown"};
// Indexed by AF byte 11; values past the last entry print in decimal.
constexpr const char* kAfPointsInFocus[] = {
    "None", "Lower-left, Bottom", "Bottom", "Lower-right, Bottom", "Mid-left, Center",
    "Center (horizontal)", "Mid-right, Center", "Upper-left, Top", "Top", "Upper-right, Top",
    "Right", "Lower-left, Mid-left", "Upper-left, Mid-left", "Bottom, Center", "Top, Center",
    "Lower-right, Mid-right", "Upper-right, Mid-right", "Left", "Mid-left", "Center (vertical)",
    "Mid-right"};
// Bit names for SR byte 0, from bit 0 ("Stabilized") to bit 6 ("Not ready"); bit 7 has none.
constexpr const char* kSrResult[] = {"Stabilized", "[1]", "[2]", "[3]", "[4]", "[5]", "Not ready"};
constexpr Code kShakeReduction[] = {{0, "Off"},         {1, "On"},           {4, "Off (4)"},
                                    {5, "On but Disabled"}, {6, "On (Video)"}, {7, "On (7)"},
                                    {15, "On (15)"},     {39, "On (mode 2)"}, {135, "On (135)"},
                                    {167, "On (mode 1)"}};

// f-number as 2^((v-68)/16): 68 gives "1.0" and 100 gives "4.0".
std::string aperture(unsigned v) { return fixed(pow2((double(v) - 68) / 16), 1); }
// Seconds as 24·2^((32-v)/8): 32 gives "24". For 80 it is 0.375 s, whose reciprocal 2.67 rounds to
// 3, giving "1/3".
std::string ae_time(unsigned v) { return print_exposure_time(24 * pow2((32 - double(v)) / 8)); }
// Exact zero prints as "0"; anything else gets four decimals, so 0.375 gives "0.3750".
std::string four_or_zero(double x) { return x == 0 ? "0" : fixed(x, 4); }

// ---- lens ----

struct LensName {
  const char* key;
  const char* name;
};
// Keys are "series model" decimal pairs built by lens_type; only this table is consulted by
// pentax_lens_type_name.
constexpr LensName kLenses[] = {
    {"0 0", "M-42 or No Lens"},
    {"1 0", "Pentax-A 50mm F2"},
    {"2 0", "Pentax-A 28mm F2.8"},
    {"3 0", "Pentax-A 135mm F2.8"},
    {"4 0", "Pentax-A 50mm F1.4"},
    {"5 0", "Pentax-A 150mm F3.5"},
    {"6 0", "Pentax-A 85mm F1.4"},
    {"7 0", "Pentax-A 28mm F2"},
    {"8 0", "Pentax-A 200mm F4"},
    {"9 0", "Pentax-A 24mm F2.8"},
    {"10 0", "Pentax-A 50mm F1.7"},
    {"11 0", "Pentax-A 50mm F1.4"},
    {"12 0", "Pentax-A 100mm F2.8 Macro"},
    {"13 0", "Pentax-A 300mm F4.5"},
    {"14 0", "Pentax-A 24mm F2.8 or Sigma Lens"},
    {"15 0", "Pentax-A 50mm F2.8 Macro"},
    {"16 0", "Pentax-A 300mm F5.6"},
    {"17 0", "Pentax-A 70-210mm F4"},
    {"18 0", "Pentax-A 28mm F2.8 Shift"},
    {"19 0", "Pentax-A 35mm F2.8 Macro"},
    {"20 0", "Pentax-A 50mm F4 Macro"},
    {"21 0", "Pentax-A* 85mm F1.4"},
    {"22 0", "Pentax-A* 200mm F2.8"},
    {"23 0", "Pentax-A 300mm F4.5 ED IF"},
    {"24 0", "Pentax-A* 85mm F1.4"},
    {"25 0", "Pentax-A 28-85mm F3.5-4.5 or Tokina Lens"},
    {"26 0", "Pentax-A 28-85mm F3.5-4.5"},
    {"27 0", "Pentax-A 35-105mm F3.5"},
    {"28 0", "Pentax-A* 80-200mm F2.8 ED IF"},
    {"29 0", "Pentax-A 28-135mm F4 IF"},
    {"30 0", "Pentax-A 50-135mm F3.5 IF"},
    {"31 0", "Pentax-A* 28-85mm F3.5-4.5"},
    {"32 0", "Pentax-A 70-210mm F4"},
    {"33 0", "Pentax-A 35-135mm F3.5-4.5"},
    {"34 0", "Pentax-A 35-80mm F4-5.6"},
    {"35 0", "Pentax-A 28-80mm F3.5-5.6 or Sigma AF 18-125mm F3.5-5.6 DC"},
    {"36 0", "Pentax-A* 35-135mm F3.5-4.5"},
    {"37 0", "Pentax-A 100-300mm F4.5-5.6 or Sigma Lens"},
    {"38 0", "Pentax-A* 80-200mm F4.7-5.6"},
    {"39 0", "Pentax-A 35-80mm F4-5.6"},
    {"7 222", "smc PENTAX-DA L 18-55mm F3.5-5.6"},
    {"7 223", "smc PENTAX-DA L 50-200mm F4-5.6 ED WR"},
    {"7 224", "smc PENTAX-DA 18-55mm F3.5-5.6 AL WR"},
    {"7 225", "smc PENTAX-DA 18-55mm F3.5-5.6 AL"},
    {"7 226", "smc PENTAX-DA 50-200mm F4-5.6 AL WR"},
    {"7 228", "smc PENTAX-DA 18-55mm F3.5-5.6 WR"},
    {"7 229", "smc PENTAX-DA L 18-55mm F3.5-5.6 WR"},
    {"7 230", "smc PENTAX-DA 50-200mm F4-5.6 WR"},
    {"7 232", "smc PENTAX-DA 50-200mm F4-5.6 WR"},
    {"7 233", "smc PENTAX-DA L 50-200mm F4-5.6 ED"},
    {"7 234", "HD PENTAX-DA 18-50mm F4-5.6 DC WR RE"},
    {"7 235", "HD PENTAX-DA 50-200mm F4-5.6 ED WR"},
    {"4 234", "smc PENTAX-DA 18-55mm F3.5-5.6 AL"},
    {"4 235", "smc PENTAX-DA 55-300mm F4-5.8 ED"}};

// An unmatched pair is kept as the raw key text, for example "8 100".
Tag lens_type(unsigned series, unsigned model) {
  const std::string key = std::to_string(series) + " " + std::to_string(model);
  const auto name = pentax_lens_type_name(key);
  return mk_pentax("LensType", name ? std::string(*name) : key);
}

constexpr const char* kMinAperture[] = {"22", "32", "45", "16"};
// Twenty-one entries, indexed by byte 3 shifted right by 3; the guard at 167 keeps the index at
// most 20.
constexpr const char* kMinFocusDistance[] = {
    "0.13-0.19 m", "0.20-0.24 m", "0.25-0.28 m", "0.28-0.30 m", "0.35-0.38 m", "0.40-0.45 m",
    "0.49-0.50 m", "0.6 m",       "0.7 m",       "0.8-0.9 m",   "1.0 m",       "1.1-1.2 m",
    "1.4-1.5 m",   "1.5 m",       "2.0 m",       "2.0-2.1 m",   "2.1 m",       "2.2-2.9 m",
    "3.0 m",       "4-5 m",       "5.6 m"};
// Indexed by the low three bits of byte 3, so all eight values are covered.
constexpr const char* kFocusRangeIndex[] = {"5", "4", "6 (far)", "7 (very far)",
                                            "2", "3", "1 (close)", "0 (very close)"};

// Needs at least one byte; decode_pentax_lens_info always passes at least one. Each later field is
// emitted only if the block reaches its byte, and output stops at the first missing one.
void lens_block(Span blk, std::vector<Tag>& out) {
  const std::size_t rest = blk.size();
  const unsigned b0 = blk[0];
  out.push_back(mk_pentax("AutoAperture", (b0 & 1) ? "Off" : "On"));
  // Bits 1 and 2 index all four entries.
  out.push_back(mk_pentax("MinAperture", kMinAperture[(b0 >> 1) & 3]));
  // Bits 4 to 6 give 5 + 0.5·(7 − n): n = 7 gives 5 stops and n = 0 gives 8.5.
  out.push_back(mk_pentax("LensFStops", shortest(5 + 0.5 * (7 - ((b0 >> 4) & 7)))));
  if (rest <= 3) return;
  if (blk[3] <= 167) out.push_back(mk_pentax("MinFocusDistance", kMinFocusDistance[blk[3] >> 3]));
  out.push_back(mk_pentax("FocusRangeIndex", kFocusRangeIndex[blk[3] & 7]));
  if (rest <= 9) return;
  // High six bits times 10, scaled by a power of four from the low two bits. For 0x36, 13·10·2^0
  // gives "130.0 mm"; for 0x35, 130·2^-2 gives "32.5 mm".
  const double focal = 10.0 * (blk[9] >> 2) * pow2(2.0 * ((blk[9] & 3) - 2.0));
  out.push_back(mk_pentax("LensFocalLength", fixed(focal, 1) + " mm"));
  if (rest <= 10) return;
  // High nibble in quarter powers of two: 0x40 gives 2^1, so "2.0".
  out.push_back(mk_pentax("NominalMaxAperture", fixed(pow2((blk[10] >> 4) / 4.0), 1)));
  // Printed in full: exp2 keeps whole stops exact (F8, not 7.999999999999998).
  out.push_back(mk_pentax("NominalMinAperture", shortest(std::exp2(((blk[10] & 0x0F) + 10) / 4.0))));
  if (rest < 15) return;
  // Low seven bits in thirty-seconds; values 0 and 1 emit nothing. For 65, 2^(64/32) gives "4.0".
  if (const unsigned v = blk[14] & 0x7F; v >= 2)
    out.push_back(mk_pentax("MaxAperture", fixed(pow2((v - 1) / 32.0), 1)));
}

// ---- flash, colour, camera and battery ----

constexpr Code kFlashStatus[] = {{0, "Off"},
                                 {1, "Off (1)"},
                                 {2, "External, Did not fire"},
                                 {6, "External, Fired"},
                                 {8, "Internal, Did not fire (0x08)"},
                                 {9, "Internal, Did not fire"},
                                 {13, "Internal, Fired"}};
constexpr Code kInternalFlashMode[] = {
    {0x00, "n/a - Off-Auto-Aperture"}, {0x86, "Fired, Wireless (Control)"},
    {0x95, "Fired, Wireless (Master)"}, {0xC0, "Fired"}, {0xC1, "Fired, Red-eye reduction"},
    {0xC2, "Fired, Auto"}, {0xC3, "Fired, Auto, Red-eye reduction"},
    {0xC6, "Fired, Wireless (Control), Fired normally not as control"},
    {0xC8, "Fired, Slow-sync"}, {0xC9, "Fired, Slow-sync, Red-eye reduction"},
    {0xCA, "Fired, Trailing-curtain Sync"}, {0xF0, "Did not fire, Normal"},
    {0xF1, "Did not fire, Red-eye reduction"}, {0xF2, "Did not fire, Auto"},
    {0xF3, "Did not fire, Auto, Red-eye reduction"}, {0xF4, "Did not fire, (Unknown 0xf4)"},
    {0xF5, "Did not fire, Wireless (Master)"}, {0xF6, "Did not fire, Wireless (Control)"},
    {0xF8, "Did not fire, Slow-sync"}, {0xF9, "Did not fire, Slow-sync, Red-eye reduction"},
    {0xFA, "Did not fire, Trailing-curtain Sync"}};
constexpr Code kExternalFlashMode[] = {
    {0, "n/a - Off-Auto-Aperture"}, {63, "Off"}, {64, "On, Auto"}, {191, "On, Flash Problem"},
    {192, "On, Manual"}, {196, "On, P-TTL Auto"}, {197, "On, Contrast-control Sync"},
    {198, "On, High-speed Sync"}, {204, "On, Wireless"}, {205, "On, Wireless, High-speed Sync"},
    {240, "Not Connected"}};
constexpr Code kExternalFlashComp[] = {{0, "n/a"},     {0x90, "n/a (Manual Mode)"}, {0xA4, "-3.0"},
                                       {0xA7, "-2.5"}, {0xA8, "-2.0"}, {0xAB, "-1.5"}, {0xAC, "-1.0"},
                                       {0xAF, "-0.5"}, {0xB0, "0.0"},  {0xB3, "0.5"},  {0xB4, "1.0"}};
constexpr Code kFlashBounce[] = {{0, "n/a"}, {0x10, "Direct"}, {0x30, "Bounce"}};
constexpr Code kPowerSource[] = {
    {1, "Camera Battery"}, {2, "Body Battery"}, {3, "Grip Battery"}, {4, "External Power Supply"}};
constexpr Code kBatteryState[] = {
    {1, "Empty or Missing"}, {2, "Almost Empty"}, {3, "Running Low"}, {4, "Full"}};

// Digits of the stored number: eight are split as YYYY:MM:DD, and seven get "200" in front of the
// first digit. Any other length, such as 123, gives "Unknown (123)".
std::string manufacture_date(std::uint32_t d) {
  const std::string s = std::to_string(d);
  if (s.size() == 8) return s.substr(0, 4) + ":" + s.substr(4, 2) + ":" + s.substr(6, 2);
  if (s.size() == 7) return "200" + s.substr(0, 1) + ":" + s.substr(1, 2) + ":" + s.substr(3, 2);
  return "Unknown (" + s + ")";
}

}  // namespace

// Linear search; the first matching id wins.
std::optional<std::string_view> pentax_model_id_name(std::uint32_t id) {
  for (const auto& m : kModels)
    if (m.id == id) return m.name;
  return std::nullopt;
}

std::optional<std::string_view> pentax_lens_type_name(std::string_view key) {
  for (const auto& l : kLenses)
    if (key == l.key) return l.name;
  return std::nullopt;
}

// Zero and negatives give "0". Whole seconds are truncated, so 2.7 gives "2"; below one second the
// reciprocal is rounded, so 0.004 gives "1/250".
std::string print_exposure_time(double x) {
  if (x <= 0) return "0";
  if (x >= 1) return std::to_string(to_u64(std::trunc(x)));
  return "1/" + std::to_string(to_u64(std::round(1 / x)));
}

// Returns one Pentax tag when the entry passes its case's shape test, and nullopt otherwise.
std::optional<std::vector<Tag>> pentax_special_tag_conv(std::uint16_t tag, std::uint16_t type,
                                                        std::uint32_t count, Span bytes, bool be) {
  auto t = special(tag, type, count, bytes, be);
  if (!t) return std::nullopt;
  std::vector<Tag> out;
  out.push_back(mk_pentax(t->first, std::move(t->second)));
  return out;
}

// Fields follow byte order. The function returns at the first byte the record lacks, so a short
// record yields only the leading tags.
std::vector<Tag> decode_pentax_camera_settings(Span b, bool be, std::string_view model) {
  std::vector<Tag> out;
  const std::size_t len = b.size();
  const auto put = [&](const char* name, std::string text) { out.push_back(mk_pentax(name, std::move(text))); };
  if (len < 1) return out;
  put("PictureMode2", named_or_decimal(kPictureMode2, b[0]));
  if (len < 2) return out;
  static constexpr const char* kProgramLines[] = {"Normal", "Hi Speed", "Depth", "MTF"};
  // Byte 1 packs the program line in bits 0 and 1 and flags in bits 5, 6 and 7.
  put("ProgramLine", kProgramLines[b[1] & 3]);
  put("EVSteps", (b[1] & 0x20) ? "1/3 EV Steps" : "1/2 EV Steps");
  put("E-DialInProgram", (b[1] & 0x40) ? "P Shift" : "Tv or Av");
  put("ApertureRingUse", (b[1] & 0x80) ? "Permitted" : "Prohibited");
  if (len < 3) return out;
  // The high nibble of byte 2 is the flash option; the low nibble is metering, with bit 0
  // centre-weighted and bit 1 spot.
  put("FlashOptions", named_or_decimal(kFlashOptions, b[2] >> 4));
  const unsigned meter = b[2] & 0x0F;
  put("MeteringMode2", metering(meter, 1, 2));
  if (len < 4) return out;
  const unsigned af_mode = b[3] >> 4;
  // Zero means Auto. Otherwise bit 0 is "Select" and bit 1 "Fixed Center", so 3 gives "Select,
  // Fixed Center"; a nibble with only unnamed bits, such as 4, falls back to decimal.
  std::string af_text = af_mode == 0 ? "Auto" : bit_names(b[3] >> 4, std::array<const char*, 2>{"Select", "Fixed Center"});
  put("AFPointMode", af_text.empty() ? std::to_string(af_mode) : af_text);
  const unsigned focus = b[3] & 0x0F;
  put("FocusMode2", focus < std::size(kFocusModes2) ? kFocusModes2[focus] : std::to_string(focus));
  if (len < 6) return out;
  // Bytes 4 and 5 form the AF point mask. 0 means Auto, and 0x0020 gives "Center"; a mask with
  // only bits above 10 prints in decimal.
  const unsigned points = read_u16(b, 4, be);
  const std::string selected = bit_names(points, kAfPointsSelected2);
  put("AFPointSelected2", points == 0 ? "Auto" : selected.empty() ? std::to_string(points) : selected);
  if (len < 7) return out;
  put("ISOFloor", std::to_string(to_i64(iso_of(b[6]))));
  if (len < 8) return out;
  // Zero is single-frame; any other byte lists its named bits.
  put("DriveMode2", b[7] == 0 ? "Single-frame" : bit_names(b[7], kDriveMode2));
  if (len < 9) return out;
  // Bytes 8 and 9 emit a tag only when their code is in the table.
  if (const char* t = find_code(kBracketStep, b[8])) put("ExposureBracketStepSize", t);
  if (len < 10) return out;
  if (const char* t = find_code(kBracketShot, b[9])) put("BracketShotNumber", t);
  if (len < 11) return out;
  // High nibble is the white-balance setting; any non-zero low nibble means multiple exposure is
  // on.
  put("WhiteBalanceSet", named_or_decimal(kWhiteBalanceSet, b[10] >> 4));
  put("MultipleExposureSet", (b[10] & 0x0F) ? "On" : "Off");
  if (len < 14) return out;
  // Bytes 11 and 12 are not read.
  if (const char* t = find_code(kRawAndJpg, b[13])) put("RawAndJpgRecording", t);
  // Plain substring test, so any model text containing one of these three strings selects the
  // group that reads bytes 14 to 18.
  const bool group = model.find("K10D") != std::string_view::npos ||
                     model.find("GX10") != std::string_view::npos ||
                     model.find("K-5") != std::string_view::npos;
  if (group) {
    if (len < 15) return out;
    static constexpr const char* kPixels[] = {"10 MP", "6 MP", "2 MP"};
    // Pixel code 3 has no name and emits nothing.
    if ((b[14] & 3) < 3) put("JpgRecordedPixels", kPixels[b[14] & 3]);
    put("SensitivitySteps", (b[14] & 0x10) ? "As EV Steps" : "1 EV Steps");
    if (len < 17) return out;
    const unsigned fo = b[16] >> 4;
    // Skipped when the byte is above 0xAF or its high nibble is 4 or 7; otherwise named or
    // decimal.
    if (b[16] <= 0xAF && fo != 4 && fo != 7) put("FlashOptions2", named_or_decimal(kFlashOptions2, fo));
    static constexpr const char* kMetering3[] = {"Multi-segment", "Center-weighted Average", "Spot"};
    if ((b[16] & 0x0F) < 3) put("MeteringMode3", kMetering3[b[16] & 0x0F]);
    if (len < 18) return out;
    static constexpr const char* kRotation[] = {"Horizontal (normal)", "Rotate 180", "Rotate 90 CW",
                                                "Rotate 270 CW"};
    static constexpr const char* kIsoSetting[] = {"Manual", "Auto", "Auto (Outdoor)"};
    put("SRActive", (b[17] & 1) ? "Yes" : "No");
    // Bits 1 and 2 cover all four rotations; the ISO setting in bits 3 and 4 skips code 3.
    put("Rotation", kRotation[(b[17] >> 1) & 3]);
    if (((b[17] >> 3) & 3) < 3) put("ISOSetting", kIsoSetting[(b[17] >> 3) & 3]);
    if (len < 19) return out;
    put("TvExposureTimeSetting", tv_setting(b[18]));
  }
  // Models outside the group go straight from byte 13 to byte 19.
  if (len < 20) return out;
  // Sixteenths from 68 with the third-stop correction: 84 gives "2.0", and 71 (odd) gives
  // 2^(8/3/16), about 1.12, so "1.1".
  put("AvApertureSetting", fixed(pow2(step_value(int(b[19]) - 68, b[19]) / 16), 1));
  if (len < 21) return out;
  // The same formula as iso_of, saturated to 32 bits instead of 64.
  put("SvISOSetting", std::to_string(to_u32(iso_of(b[20]))));
  if (len < 22) return out;
  // Eighths below 64: 56 gives "+1.0", 64 gives "0", and 61 (odd) gives 8/3 eighths, so "+0.3".
  put("BaseExposureCompensation", signed_tenths(step_value(64 - int(b[21]), b[21]) / 8));
  return out;
}

std::vector<Tag> decode_pentax_ae_info(Span b) {
  std::vector<Tag> out;
  const std::size_t len = b.size();
  // Records longer than 20 bytes hold one extra byte before the aperture steps, so fields from
  // there on read one byte later.
  const std::size_t s = len > 20 ? 1 : 0;
  const auto put = [&](const char* name, std::string text) { out.push_back(mk_pentax(name, std::move(text))); };
  if (len >= 1) put("AEExposureTime", ae_time(b[0]));
  if (len >= 2) put("AEAperture", aperture(b[1]));
  // Same scale as iso_of but without the third-stop correction.
  if (len >= 3) put("AE_ISO", std::to_string(to_u32(100 * pow2((double(b[2]) - 32) / 8) + 0.5)));
  // Eighths offset by 64: 68 gives "0.5000".
  if (len >= 4) put("AEXv", four_or_zero((double(b[3]) - 64) / 8));
  // Signed eighths: 0xF8 is -8, giving "-1.0000".
  if (len >= 5) put("AEBXv", four_or_zero(static_cast<std::int8_t>(b[4]) / 8.0));
  if (len >= 6) put("AEMinExposureTime", ae_time(b[5]));
  if (len >= 7) put("AEProgramMode", named_or_decimal(kAeProgramModes, b[6]));
  // The strict comparison ensures index 8+s exists; byte 7 is never read.
  if (len > 8 + s) put("AEApertureSteps", b[8 + s] == 255 ? "n/a" : std::to_string(b[8 + s]));
  if (len > 9 + s) put("AEMaxAperture", aperture(b[9 + s]));
  if (len > 10 + s) put("AEMaxAperture2", aperture(b[10 + s]));
  if (len > 11 + s) put("AEMinAperture", shortest(pow2((double(b[11 + s]) - 68) / 16)));
  if (len > 12 + s) put("AEMeteringMode", metering(b[12 + s], 0x10, 0x20));
  // Only 24-byte records carry white balance and a second metering nibble in byte 14, which the
  // shifted fields skip over.
  if (len == 24) {
    const unsigned wb = b[14] >> 4;
    put("AEWhiteBalance", wb < std::size(kAeWhiteBalance) ? kAeWhiteBalance[wb] : std::to_string(wb));
    put("AEMeteringMode2", metering(b[14] & 0x0F, 1, 2));
  }
  if (len > 14 + s) {
    const int e = static_cast<std::int8_t>(b[14 + s]);
    // The parity of the signed value chooses the third-stop correction: -3 gives -8/3 eighths, so
    // "-0.3".
    put("FlashExposureCompSet", signed_tenths(step_value(e, static_cast<unsigned>(e) & 1) / 8));
  }
  // Byte 22 is read at the same place whatever the shift; 90 means no reading.
  if (len >= 23) put("LevelIndicator", b[22] == 90 ? "n/a" : std::to_string(b[22]));
  return out;
}

std::vector<Tag> decode_pentax_af_info(Span b, bool be) {
  std::vector<Tag> out;
  const std::size_t len = b.size();
  if (len < 6) return out;
  // Bytes 0 to 3 are not read. A signed 16-bit value at offset 4, in the note's byte order.
  out.push_back(mk_pentax("AFPredictor", std::to_string(static_cast<std::int16_t>(read_u16(b, 4, be)))));
  if (len >= 7) out.push_back(mk_pentax("AFDefocus", std::to_string(b[6])));
  // Stored in units of 2 ms: 25 gives "50 ms".
  if (len >= 8) out.push_back(mk_pentax("AFIntegrationTime", std::to_string(2 * b[7]) + " ms"));
  if (len >= 12)
    out.push_back(mk_pentax("AFPointsInFocus", b[11] < std::size(kAfPointsInFocus)
                                                   ? kAfPointsInFocus[b[11]]
                                                   : std::to_string(b[11])));
  return out;
}

std::vector<Tag> decode_pentax_sr_info(Span b) {
  std::vector<Tag> out;
  const std::size_t len = b.size();
  if (len >= 1) {
    // Zero is "Not stabilized"; a byte with only bit 7 set has no name and prints as "128".
    const std::string names = bit_names(b[0], kSrResult);
    out.push_back(mk_pentax("SRResult", b[0] == 0 ? "Not stabilized"
                                        : names.empty() ? std::to_string(b[0])
                                                        : names));
  }
  if (len >= 2) {
    const char* t = find_code(kShakeReduction, b[1]);
    // An unknown code is still reported as on, with the code: "On (3)".
    out.push_back(mk_pentax("ShakeReduction", t ? t : "On (" + std::to_string(b[1]) + ")"));
  }
  if (len >= 3)
    out.push_back(mk_pentax("SRHalfPressTime",
                            fixed(b[2] / 60.0, 2) + (b[2] == 255 ? " s or longer" : " s")));
  if (len >= 4) {
    // An even byte holds twice the focal length and an odd byte a quarter of it: 100 gives 50 mm
    // and 25 gives 100 mm.
    const unsigned mm = b[3] % 2 == 0 ? b[3] / 2 : b[3] * 4;
    out.push_back(mk_pentax("SRFocalLength", std::to_string(mm) + " mm"));
  }
  return out;
}

// Byte 2 is not read; byte 3 holds the extender status, printed in decimal when not 0 or 1.
std::vector<Tag> decode_pentax_lens_rec(Span b) {
  std::vector<Tag> out;
  if (b.size() < 2) return out;
  out.push_back(lens_type(b[0], b[1]));
  if (b.size() >= 4) {
    static constexpr Code kExtender[] = {{0, "Not attached"}, {1, "Attached"}};
    out.push_back(mk_pentax("ExtenderStatus", named_or_decimal(kExtender, b[3])));
  }
  return out;
}

std::vector<Tag> decode_pentax_lens_info(Span b) {
  std::vector<Tag> out;
  const std::size_t len = b.size();
  // Too short for a lens key: the "0 0" entry is reported instead of nothing.
  if (len < 2) {
    out.push_back(lens_type(0, 0));
    return out;
  }
  if (len <= 3) {
    out.push_back(lens_type(b[0], b[1]));
    return out;
  }
  std::size_t start;
  // For these record sizes, the series is the low nibble of byte 1 and the model a big-endian
  // 16-bit value at bytes 3 and 4, whatever the note's byte order. Bytes 0x00, 0xE2 give 226, so
  // series 7 makes "7 226".
  if (len == 80 || len == 90 || len == 91 || len == 128 || len == 168) {
    out.push_back(lens_type(b[1] & 0x0F, read_u16(b, 3, true)));
    start = 12;
  } else if (len > 20) {
    out.push_back(lens_type(b[0] & 0x0F, read_u16(b, 1, true)));
    start = 4;
  } else {
    out.push_back(lens_type(b[0], b[1]));
    start = 3;
  }
  // Every branch leaves at least one byte past start, which lens_block needs.
  lens_block(b.subspan(start), out);
  return out;
}

std::vector<Tag> decode_pentax_flash_info(Span b) {
  std::vector<Tag> out;
  // Only a record of exactly 27 bytes is decoded; any other size yields nothing.
  if (b.size() != 27) return out;
  const auto put = [&](const char* name, std::string text) { out.push_back(mk_pentax(name, std::move(text))); };
  put("FlashStatus", named_or_hex(kFlashStatus, b[0]));
  put("InternalFlashMode", named_or_hex(kInternalFlashMode, b[1]));
  put("ExternalFlashMode", named_or_hex(kExternalFlashMode, b[2]));
  static constexpr const char* kBytes[] = {"InternalFlashStrength", "TTL_DA_AUp", "TTL_DA_ADown",
                                           "TTL_DA_BUp", "TTL_DA_BDown"};
  // Bytes 3 to 7 print as plain decimals; bytes 8 to 23 are not read.
  for (std::size_t i = 0; i < std::size(kBytes); ++i) put(kBytes[i], std::to_string(b[3 + i]));
  // Low five bits of byte 24. Zero is "n/a" and 29 is fixed at "14"; otherwise round(2^(4+gn/16)),
  // so 16 gives 32 and 8 gives about 22.6, rounded to 23.
  const unsigned gn = b[24] & 0x1F;
  put("ExternalFlashGuideNumber", gn == 0    ? "n/a"
                                  : gn == 29 ? "14"
                                             : std::to_string(to_u64(std::round(pow2(4 + gn / 16.0)))));
  put("ExternalFlashExposureComp", named_or_decimal(kExternalFlashComp, b[25]));
  put("ExternalFlashBounce", named_or_decimal(kFlashBounce, b[26]));
  return out;
}

std::vector<Tag> decode_pentax_color_info(Span b) {
  std::vector<Tag> out;
  // Bytes 16 and 17 are signed shifts: 0xFE prints as "-2".
  if (b.size() >= 17) out.push_back(mk_pentax("WBShiftAB", std::to_string(static_cast<std::int8_t>(b[16]))));
  if (b.size() >= 18) out.push_back(mk_pentax("WBShiftGM", std::to_string(static_cast<std::int8_t>(b[17]))));
  return out;
}

std::vector<Tag> decode_pentax_camera_info(Span b, bool be) {
  std::vector<Tag> out;
  const std::size_t len = b.size();
  // Bytes 0 to 3 are not read.
  if (len < 8) return out;
  // The 32-bit value's decimal digits are read as a date by manufacture_date.
  out.push_back(mk_pentax("ManufactureDate", manufacture_date(read_u32(b, 4, be))));
  if (len >= 16)
    out.push_back(mk_pentax("ProductionCode", std::to_string(read_u32(b, 8, be)) + "." +
                                                  std::to_string(read_u32(b, 12, be))));
  if (len >= 20) out.push_back(mk_pentax("InternalSerialNumber", std::to_string(read_u32(b, 16, be))));
  return out;
}

std::vector<Tag> decode_pentax_battery_info(Span b) {
  std::vector<Tag> out;
  const std::size_t len = b.size();
  const auto put = [&](const char* name, std::string text) { out.push_back(mk_pentax(name, std::move(text))); };
  // Only the low nibble of byte 0 names the power source.
  if (len >= 1) put("PowerSource", named_or_decimal(kPowerSource, b[0] & 0x0F));
  if (len >= 2) {
    const unsigned body = b[1] >> 4;
    // Body code 5 is also "Full", besides table code 4; the grip nibble uses the table alone, so 5
    // there prints as "5".
    put("BodyBatteryState", body == 5 ? "Full" : named_or_decimal(kBatteryState, body));
    put("GripBatteryState", named_or_decimal(kBatteryState, b[1] & 0x0F));
  }
  static constexpr const char* kLevels[] = {"BodyBatteryADNoLoad", "BodyBatteryADLoad",
                                            "GripBatteryADNoLoad", "GripBatteryADLoad"};
  // Bytes 2 to 5 print as decimals; the loop stops at the record's end.
  for (std::size_t i = 0; i < std::size(kLevels) && 2 + i < len; ++i) put(kLevels[i], std::to_string(b[2 + i]));
  return out;
}

}  // namespace metaweft::metadata::makernotes
