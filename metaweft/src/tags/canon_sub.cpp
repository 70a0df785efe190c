// Canon CameraSettings, ShotInfo and FocalLength arrays.

#include "tags/canon_sub.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/encoding.hpp"

namespace metaweft::tags::canon_sub {

using value::format_float_positional;

namespace {

// One row of a value-name table: the raw number a camera stores and the text printed for it.
struct Code {
  int value;
  const char* text;
};
using Codes = std::span<const Code>;

// Plain decimal text, the fallback print for any number that has no name.
std::string decimal(std::int64_t v) { return std::to_string(v); }

// Scans linearly and returns the text of the first entry whose value matches. A number missing
// from the table prints as its decimal, and so does every number when the table is empty, as it is
// for many CameraSettings rows. For example, -2 looked up in kFlashMode gives "-2".
std::string named(Codes codes, int v) {
  for (const auto& c : codes)
    if (c.value == v) return c.text;
  return decimal(v);
}

// Fixed-point text with the given number of decimals through printf's "%.*f"; fixed(2.828, 2)
// gives "2.83".
std::string fixed(double x, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
  return buf;
}

// Two to the power x, computed as e^(x·ln 2); pow2(-5) is 0.03125 and pow2(1.5) is about 2.828.
double pow2(double x) { return std::exp(x * std::log(2.0)); }

// Canon's exposure-value encoding: 1/32 stop steps with special codes for thirds.
double canon_ev(std::int16_t n) {
  // Works on the magnitude so that the remainder is never negative, then restores the sign on the
  // last line.
  const int m = std::abs(static_cast<int>(n));
  const int rem = m % 32;
  double f = rem;
  // Remainders 12 and 20 stand for one and two thirds of a stop and are replaced by the exact
  // values. For n = 44: m = 44, rem = 12, f = 10.667, ev = (32 + 10.667) / 32 = 1.333. For n =
  // -52: rem = 20, f = 21.333, ev = 1.667, and the result is -1.667.
  if (rem == 12) f = 32.0 / 3.0;
  if (rem == 20) f = 64.0 / 3.0;
  const double ev = (m - rem + f) / 32.0;
  return n < 0 ? -ev : ev;
}

// Case-sensitive substring test used on camera model names; decode_focal_length uppercases the
// model before calling it.
bool contains(std::string_view hay, std::string_view needle) {
  return hay.find(needle) != std::string_view::npos;
}

// Saturating conversion for counts printed as unsigned 32-bit numbers.
std::uint32_t to_u32(double x) {
  // Written as !(x >= 0) so that NaN, which fails every comparison, also maps to 0 instead of
  // reaching the cast.
  if (!(x >= 0)) return 0;
  // Clamps at the top, because casting a double above the unsigned 32-bit range is undefined
  // behaviour.
  if (x >= 4294967295.0) return 4294967295u;
  return static_cast<std::uint32_t>(x);
}

// CameraSettings value names, by position.
constexpr Code kMacroMode[] = {{1, "Macro"}, {2, "Normal"}};
// Flash-mode names. Here -1 prints as "n/a", whereas fields marked Skip::MinusOne drop -1
// entirely.
constexpr Code kFlashMode[] = {{-1, "n/a"},
                               {0, "Off"},
                               {1, "Auto"},
                               {2, "On"},
                               {3, "Red-eye reduction"},
                               {4, "Slow-sync"},
                               {5, "Red-eye reduction (Auto)"},
                               {6, "Red-eye reduction (On)"},
                               {16, "External flash"}};
constexpr Code kContinuousDrive[] = {{0, "Single"},
                                     {1, "Continuous"},
                                     {2, "Movie"},
                                     {3, "Continuous, Speed Priority"},
                                     {4, "Continuous, Low"},
                                     {5, "Continuous, High"},
                                     {6, "Silent Single"},
                                     {8, "Continuous, High+"},
                                     {9, "Single, Silent"},
                                     {10, "Continuous, Silent"}};
// Codes from 256 up name the live-view and movie focus modes; values between the listed codes
// print as decimals.
constexpr Code kFocusMode[] = {{0, "One-shot AF"},
                               {1, "AI Servo AF"},
                               {2, "AI Focus AF"},
                               {3, "Manual Focus (3)"},
                               {4, "Single"},
                               {5, "Continuous"},
                               {6, "Manual Focus (6)"},
                               {16, "Pan Focus"},
                               {256, "One-shot AF (Live View)"},
                               {257, "AI Servo AF (Live View)"},
                               {258, "AI Focus AF (Live View)"},
                               {512, "Movie Snap Focus"},
                               {519, "Movie Servo AF"}};
constexpr Code kRecordMode[] = {{1, "JPEG"},     {2, "CRW+THM"}, {3, "AVI+THM"},  {4, "TIF"},
                                {5, "TIF+JPEG"}, {6, "CR2"},     {7, "CR2+JPEG"}, {9, "MOV"},
                                {10, "MP4"},     {11, "CRM"},    {12, "CR3"},     {13, "CR3+JPEG"},
                                {14, "HIF"},     {15, "CR3+HIF"}};
constexpr Code kDigitalZoom[] = {{0, "None"}, {1, "2x"}, {2, "4x"}, {3, "Other"}};
// CameraISO codes. The value 32767 never reaches this table, because its field row skips it.
constexpr Code kCameraIso[] = {{0, "n/a"}, {14, "Auto High"}, {15, "Auto"}, {16, "50"},
                               {17, "100"}, {18, "200"},      {19, "400"},  {20, "800"}};
constexpr Code kMeteringMode[] = {{0, "Default"}, {1, "Spot"},    {2, "Average"},
                                  {3, "Evaluative"}, {4, "Partial"}, {5, "Center-weighted average"}};
constexpr Code kFocusRange[] = {{0, "Manual"},       {1, "Auto"},        {2, "Not Known"},
                                {3, "Macro"},        {4, "Very Close"},  {5, "Close"},
                                {6, "Middle Range"}, {7, "Far Range"},   {8, "Pan Focus"},
                                {9, "Super Macro"},  {10, "Infinity"}};
constexpr Code kExposureMode[] = {{0, "Easy"},
                                  {1, "Program AE"},
                                  {2, "Shutter speed priority AE"},
                                  {3, "Aperture-priority AE"},
                                  {4, "Manual"},
                                  {5, "Depth-of-field AE"},
                                  {6, "M-Dep"},
                                  {7, "Bulb"},
                                  {8, "Flexible-priority AE"}};
constexpr Code kFocusContinuous[] = {{0, "Single"}, {1, "Continuous"}, {8, "Manual"}};
constexpr Code kAeSetting[] = {{0, "Normal AE"},
                               {1, "Exposure Compensation"},
                               {2, "AE Lock"},
                               {3, "AE Lock + Exposure Comp."},
                               {4, "No AE"}};
constexpr Code kImageStabilization[] = {{0, "Off"},           {1, "On"},
                                        {2, "Shoot Only"},    {3, "Panning"},
                                        {4, "Dynamic"},       {256, "Off (2)"},
                                        {257, "On (2)"},      {258, "Shoot Only (2)"},
                                        {259, "Panning (2)"}, {260, "Dynamic (2)"}};
constexpr Code kSpotMeteringMode[] = {{0, "Center"}, {1, "AF Point"}};
constexpr Code kPhotoEffect[] = {{0, "Off"},   {1, "Vivid"}, {2, "Neutral"}, {3, "Smooth"},
                                 {4, "Sepia"}, {5, "B&W"},   {6, "Custom"},  {100, "My Color Data"}};
// Only 0 has a name here; every other flash output level prints as a decimal.
constexpr Code kManualFlashOutput[] = {{0, "n/a"}};
constexpr Code kSrawQuality[] = {{0, "n/a"}, {1, "sRAW1 (mRAW)"}, {2, "sRAW2 (sRAW)"}};
constexpr Code kFocusBracketing[] = {{0, "Disable"}, {1, "Enable"}};

// Which raw value means "not recorded" for a field. A field holding that value produces no tag at
// all.
enum class Skip : std::uint8_t { Never, Zero, MinusOne, Is32767 };
// How a field's value becomes text. A FocalLength field also replaces the raw value with
// millimetres when the focal units are usable.
enum class Print : std::uint8_t { Codes, LensType, FlashBits, FocalLength };

// One CameraSettings row: array position, tag name, name table, skip rule and print style. An
// empty name table means the value prints as a decimal. The defaults let most rows list only three
// items.
struct Field {
  std::uint8_t pos;
  const char* name;
  Codes codes;
  Skip skip = Skip::Never;
  Print print = Print::Codes;
};

// Rows must stay in ascending pos order. decode_camera_settings stops at the first row whose
// position lies past the array end, so a row placed after a higher position could be lost on short
// arrays.
const Field kCameraSettings[] = {
    {1, "MacroMode", kMacroMode},
    {2, "SelfTimer", {}},
    {3, "Quality", {}},
    {4, "CanonFlashMode", kFlashMode},
    {5, "ContinuousDrive", kContinuousDrive},
    {7, "FocusMode", kFocusMode},
    {9, "RecordMode", kRecordMode},
    {10, "CanonImageSize", {}},
    {11, "EasyMode", {}},
    {12, "DigitalZoom", kDigitalZoom},
    {13, "Contrast", {}},
    {14, "Saturation", {}},
    {15, "Sharpness", {}},
    {16, "CameraISO", kCameraIso, Skip::Is32767},
    {17, "MeteringMode", kMeteringMode},
    {18, "FocusRange", kFocusRange},
    {19, "AFPoint", {}, Skip::Zero},
    {20, "CanonExposureMode", kExposureMode},
    {22, "LensType", {}, Skip::Zero, Print::LensType},
    {23, "MaxFocalLength", {}, Skip::Never, Print::FocalLength},
    {24, "MinFocalLength", {}, Skip::Never, Print::FocalLength},
    {25, "FocalUnits", {}},
    {26, "MaxAperture", {}},
    {27, "MinAperture", {}},
    {28, "FlashModel", {}},
    {29, "FlashBits", {}, Skip::Never, Print::FlashBits},
    {32, "FocusContinuous", kFocusContinuous, Skip::MinusOne},
    {33, "AESetting", kAeSetting, Skip::MinusOne},
    {34, "ImageStabilization", kImageStabilization, Skip::MinusOne},
    {35, "DisplayAperture", {}, Skip::Zero},
    {36, "ZoomSourceWidth", {}},
    {37, "ZoomTargetWidth", {}},
    {39, "SpotMeteringMode", kSpotMeteringMode, Skip::MinusOne},
    {40, "PhotoEffect", kPhotoEffect, Skip::MinusOne},
    {41, "ManualFlashOutput", kManualFlashOutput},
    {42, "ColorTone", {}},
    {46, "SRAWQuality", kSrawQuality},
    {50, "FocusBracketing", kFocusBracketing},
    {51, "Clarity", {}},
};

// True when v is the field's "not recorded" marker. The trailing return covers an enum value
// outside the four cases.
bool skipped(Skip rule, std::int16_t v) {
  switch (rule) {
    case Skip::Never: return false;
    case Skip::Zero: return v == 0;
    case Skip::MinusOne: return v == -1;
    case Skip::Is32767: return v == 32767;
  }
  return false;
}

// ShotInfo value names.
constexpr Code kSlowShutter[] = {{-1, "n/a"}, {0, "Off"}, {1, "Night Scene"}, {2, "On"}, {3, "None"}};
// Only 8 has a name; every other optical zoom code prints as a decimal.
constexpr Code kOpticalZoomCode[] = {{8, "n/a"}};
// Unlike the other tables, -1 here prints as "On" rather than "n/a".
constexpr Code kAeb[] = {{-1, "On"}, {0, "Off"}, {1, "On (shot 1)"}, {2, "On (shot 2)"}, {3, "On (shot 3)"}};
constexpr Code kControlMode[] = {{0, "n/a"}, {1, "Camera Local Control"}, {3, "Computer Remote Control"}};
constexpr Code kCameraType[] = {{0, "n/a"}, {248, "EOS High-end"}, {250, "Compact"},
                                {252, "EOS Mid-range"}, {255, "DV Camera"}};
constexpr Code kAutoRotate[] = {{0, "None"}, {1, "Rotate 90 CW"}, {2, "Rotate 180"}, {3, "Rotate 270 CW"}};
constexpr Code kNdFilter[] = {{-1, "n/a"}, {0, "Off"}, {1, "On"}};

// Like mkt, but it sets a description that differs from the tag name. It is used for ExposureTime
// and FNumber, whose descriptions contain a space.
Tag described(std::string_view name, std::string_view description, Value raw, std::string print) {
  Tag t = mkt(name, std::move(raw), std::move(print));
  t.description = std::string(description);
  return t;
}

std::string distance_text(std::uint16_t u) {
  if (u == 65535) return "inf";
  return format_float_positional(u / 100.0) + " m";
}

}  // namespace

// Fills every field of the tag, so callers differ only in the name, the raw value and the print
// text.
Tag mkt(std::string_view name, Value raw, std::string print) {
  Tag t;
  t.name = std::string(name);
  t.description = t.name;
  t.group = TagGroup{"MakerNotes", "Canon", "Camera"};
  t.print_value = std::move(print);
  t.id = TagId::text(t.name);
  t.raw_value = std::move(raw);
  return t;
}

// Reinterprets the signed value as 16 bits, so a negative input keeps its bit pattern. Known bits
// are joined in ascending bit order: 0x2008 gives "E-TTL, Built-in". A nonzero value with only
// unlisted bits set, such as 0x0020, prints as "32".
std::string flash_bits_str(std::int16_t bits) {
  const auto u = static_cast<std::uint16_t>(bits);
  if (u == 0) return "(none)";
  static constexpr struct {
    int bit;
    const char* name;
  } kBits[] = {{0, "Manual"},          {1, "TTL"},  {2, "A-TTL"},
               {3, "E-TTL"},           {4, "FP sync enabled"},
               {7, "2nd-curtain sync used"}, {11, "FP sync used"},
               {13, "Built-in"},       {14, "External"}};
  std::string out;
  for (const auto& b : kBits) {
    if (!(u & (1u << b.bit))) continue;
    if (!out.empty()) out += ", ";
    out += b.name;
  }
  return out.empty() ? std::to_string(u) : out;
}

// Walks kCameraSettings in order and reads values[pos] for each row, so position 0 is never read.
// Each emitted tag keeps the raw int16, except a converted focal length, which is stored as f64
// millimetres.
std::vector<Tag> decode_camera_settings(std::span<const std::int16_t> values) {
  std::vector<Tag> out;
  for (const Field& f : kCameraSettings) {
    // Uses break rather than continue, since every later row has a higher position and would also
    // be out of range.
    if (values.size() <= f.pos) break;
    const std::int16_t v = values[f.pos];
    if (skipped(f.skip, v)) continue;
    std::string print;
    // The focal lengths are stored in focal units (position 25); in millimetres they mean
    // something to the lens composites and to a reader.
    if (f.print == Print::FocalLength && values.size() > 25 && values[25] > 1) {
      // Value 200 with focal units 32 gives 6.25 mm. With units 0 or 1, or an array of fewer than
      // 26 values, the field falls through to the switch below and prints as a decimal.
      const double mm = double(v) / double(values[25]);
      out.push_back(mkt(f.name, Value::f64(mm), metaweft::value::format_g_prec(15, mm)));
      continue;
    }
    switch (f.print) {
      case Print::FocalLength:
      // FocalLength lands here only when the unit conversion did not apply. Its name table is
      // empty, so the print is the decimal value.
      case Print::Codes: print = named(f.codes, v); break;
      case Print::FlashBits: print = flash_bits_str(v); break;
      case Print::LensType:
        // LensType 0 never arrives here because of Skip::Zero, and -1 prints "n/a". Any other
        // value is cast to unsigned 16 bits for canon_lens_type_name, so -2 is looked up as 65534;
        // a number without a name prints as the signed decimal.
        if (v == -1) {
          print = "n/a";
        } else if (auto n = canon_lens_type_name(static_cast<std::uint16_t>(v))) {
          print = std::string(*n);
        } else {
          print = decimal(v);
        }
        break;
    }
    out.push_back(mkt(f.name, Value::i16(v), std::move(print)));
  }
  return out;
}

// Reads positions in a fixed order and returns at the first position the array lacks, so a short
// array yields only the leading tags. Positions 0, 11, 25 and 30 to 32 are never read. The model
// only decides whether a zero TargetExposureTime and a zero FlashOutput are kept.
std::vector<Tag> decode_shot_info(std::span<const std::int16_t> values, std::string_view model) {
  std::vector<Tag> out;
  const std::size_t n = values.size();
  // True when position p exists in the array.
  auto has = [&](std::size_t p) { return n > p; };
  auto i16_tag = [&](const char* name, std::int16_t v, std::string print) {
    out.push_back(mkt(name, Value::i16(v), std::move(print)));
  };
  auto f64_tag = [&](const char* name, double x, std::string print) {
    out.push_back(mkt(name, Value::f64(x), std::move(print)));
  };

  if (!has(1)) return out;
  {
    // 100·2^(v/32): 0 gives 100 and 32 gives 200.
    const double x = 100.0 * pow2(values[1] / 32.0);
    f64_tag("AutoISO", x, format_float_positional(x));
  }
  if (!has(2)) return out;
  // Zero is skipped. 160 gives 100·2^5/32 = 100.
  if (values[2] != 0) {
    const double x = 100.0 * pow2(values[2] / 32.0) / 32.0;
    f64_tag("BaseISO", x, format_float_positional(x));
  }
  if (!has(3)) return out;
  {
    // Computes v/32 + 5 and prints two decimals; -32 gives "4.00".
    const double x = values[3] / 32.0 + 5.0;
    f64_tag("MeasuredEV", x, fixed(x, 2));
  }
  if (!has(4)) return out;
  // Only positive values are used. 128 gives canon_ev 4 and then 2^(4/2) = 4, printed "4.00".
  if (values[4] > 0) {
    const double x = pow2(canon_ev(values[4]) / 2.0);
    f64_tag("TargetAperture", x, fixed(x, 2));
  }
  if (!has(5)) return out;
  {
    const std::int16_t v = values[5];
    const bool known_body =
        contains(model, "EOS") || contains(model, "PowerShot") || contains(model, "CRW");
    // Values at or below -1000 never produce the tag. Zero produces it only when the model names
    // EOS, PowerShot or CRW. 160 gives canon_ev 5, then 2^-5 = 0.03125, printed "1/32".
    if (v > -1000 && !(v == 0 && !known_body)) {
      const double x = pow2(-canon_ev(v));
      f64_tag("TargetExposureTime", x, print_exposure_time(x));
    }
  }
  if (!has(6)) return out;
  {
    // 44 gives canon_ev 1.333, printed "+1 1/3".
    const double x = canon_ev(values[6]);
    f64_tag("ExposureCompensation", x, print_fraction(x));
  }
  if (!has(7)) return out;
  i16_tag("WhiteBalance", values[7], canon_white_balance_str(values[7]));
  if (!has(8)) return out;
  i16_tag("SlowShutter", values[8], named(kSlowShutter, values[8]));
  if (!has(9)) return out;
  i16_tag("SequenceNumber", values[9], decimal(values[9]));
  if (!has(10)) return out;
  i16_tag("OpticalZoomCode", values[10], named(kOpticalZoomCode, values[10]));
  // Position 11 is not decoded. The check for 12 still ends the output for arrays of 12 values or
  // fewer.
  if (!has(12)) return out;
  if (values[12] != 0) i16_tag("CameraTemperature", values[12], decimal(values[12]));
  if (!has(13)) return out;
  // -1 is skipped. The value counts in 1/32 steps: 320 prints "10.00".
  if (values[13] != -1) i16_tag("FlashGuideNumber", values[13], fixed(values[13] / 32.0, 2));
  if (!has(14)) return out;
  i16_tag("AFPointsInFocus", values[14], decimal(values[14]));
  if (!has(15)) return out;
  {
    const double x = canon_ev(values[15]);
    f64_tag("FlashExposureComp", x, print_fraction(x));
  }
  if (!has(16)) return out;
  i16_tag("AutoExposureBracketing", values[16], named(kAeb, values[16]));
  if (!has(17)) return out;
  {
    const double x = canon_ev(values[17]);
    f64_tag("AEBBracketValue", x, print_fraction(x));
  }
  if (!has(18)) return out;
  i16_tag("ControlMode", values[18], named(kControlMode, values[18]));
  // The exposure time sits past the focus distances but is reported before them.
  if (has(22) && values[22] != 0) {
    // Zero is skipped. 320 gives canon_ev 10, then 2^-10 ≈ 0.000977, printed "1/1024".
    const double x = pow2(-canon_ev(values[22]));
    out.push_back(described("ExposureTime", "Exposure Time", Value::f64(x), print_exposure_time(x)));
  }
  if (!has(19)) return out;
  // An upper distance of zero suppresses both distance tags. The lower one is emitted only
  // together with a nonzero upper one, and a missing position 20 ends the output right after the
  // upper tag.
  const auto upper = static_cast<std::uint16_t>(values[19]);
  if (upper != 0) {
    out.push_back(mkt("FocusDistanceUpper", Value::u16(upper), distance_text(upper)));
    if (!has(20)) return out;
    const auto lower = static_cast<std::uint16_t>(values[20]);
    out.push_back(mkt("FocusDistanceLower", Value::u16(lower), distance_text(lower)));
  }
  // When upper is zero, an array without position 20 also ends here.
  if (!has(20)) return out;
  if (!has(21)) return out;
  // Zero is skipped. 96 gives canon_ev 3, then 2^1.5 ≈ 2.83, printed "2.8".
  if (values[21] != 0) {
    const double x = pow2(canon_ev(values[21]) / 2.0);
    out.push_back(described("FNumber", "F Number", Value::f64(x), fixed(x, 1)));
  }
  if (!has(23)) return out;
  if (values[23] != 0) {
    // Computes v/8 - 6; 96 gives 6. Zero is skipped.
    const double x = values[23] / 8.0 - 6.0;
    f64_tag("MeasuredEV2", x, format_float_positional(x));
  }
  if (!has(24)) return out;
  {
    // Counts in tenths, so 25 gives 2.5. Zero is not skipped here.
    const double x = values[24] / 10.0;
    f64_tag("BulbDuration", x, format_float_positional(x));
  }
  if (!has(26)) return out;
  i16_tag("CameraType", values[26], named(kCameraType, values[26]));
  if (!has(27)) return out;
  // Negative values produce no AutoRotate tag; values outside 0 to 3 print as decimals.
  if (values[27] >= 0) i16_tag("AutoRotate", values[27], named(kAutoRotate, values[27]));
  if (!has(28)) return out;
  i16_tag("NDFilter", values[28], named(kNdFilter, values[28]));
  if (!has(29)) return out;
  // Negative values are skipped. The value is printed in tenths with one decimal, so 20 gives
  // "2.0".
  if (values[29] >= 0) i16_tag("SelfTimer2", values[29], fixed(values[29] / 10.0, 1));
  if (!has(33)) return out;
  {
    const std::int16_t v = values[33];
    // A zero FlashOutput is kept only for models naming PowerShot, IXUS or IXY; any nonzero value
    // is always kept.
    const bool compact =
        contains(model, "PowerShot") || contains(model, "IXUS") || contains(model, "IXY");
    if (!(v == 0 && !compact)) i16_tag("FlashOutput", v, decimal(v));
  }
  return out;
}

// FocalType comes from position 0 when it is nonzero: 1 prints "Fixed", 2 prints "Zoom", and any
// other value prints its number. Focal-plane sizes come from positions 2 and 3, and only when the
// model matches and the array holds at least four values.
std::vector<Tag> decode_focal_length(std::span<const std::int16_t> values,
                                     std::string_view model) {
  std::vector<Tag> out;
  if (!values.empty() && values[0] != 0) {
    const auto f0 = static_cast<std::uint16_t>(values[0]);
    std::string print = f0 == 1 ? "Fixed" : f0 == 2 ? "Zoom" : std::to_string(f0);
    out.push_back(mkt("FocalType", Value::u16(f0), std::move(print)));
  }
  // Uppercases the model so that every substring test below ignores case.
  const std::string up = encoding::to_upper(model);
  const bool four = values.size() >= 4;
  bool planes = false;
  // EOS-1D bodies never report focal-plane sizes, even with four or more values.
  if (contains(up, "EOS-1D") || contains(up, "EOS 1D")) {
    planes = false;
  } else if (contains(up, "REBEL") || contains(up, "300D") || contains(up, "350D") ||
             contains(up, "400D") || contains(up, "POWERSHOT")) {
    planes = four;
  } else {
    // Any other EOS model qualifies unless its name contains "EOS 5D" or "EOS 7D". Models matching
    // no branch, non-EOS ones included, get no plane sizes.
    planes = contains(up, "EOS") && !contains(up, "EOS 5D") && !contains(up, "EOS 7D") && four;
  }
  if (!planes) return out;
  for (std::size_t p : {std::size_t{2}, std::size_t{3}}) {
    // Reading as unsigned 16 bits turns a negative value into a large one, which then fails the
    // range test.
    const auto x = static_cast<std::uint16_t>(values[p]);
    // Accepts only values from 1 to 1999 and treats them as thousandths of an inch: 1000 prints
    // "25.40 mm" and 885 prints "22.48 mm".
    if (x < 1 || x > 1999) continue;
    out.push_back(mkt(p == 2 ? "FocalPlaneXSize" : "FocalPlaneYSize", Value::u16(x),
                      fixed(x / 1000.0 * 25.4, 2) + " mm"));
  }
  return out;
}

// Zero, negative and NaN give "0". Below 0.249 s the result is a rounded reciprocal: 0.004 gives
// "1/250" and 0.03125 gives "1/32". Otherwise the time is rounded to tenths, so 1.26 gives "1.3".
// to_u32 clamps huge values.
std::string print_exposure_time(double t) {
  if (!(t > 0)) return "0";
  if (t < 0.249) return "1/" + std::to_string(to_u32(1.0 / t + 0.5));
  return fixed(to_u32(t * 10.0 + 0.5) / 10.0, 1);
}

// Rounds to the nearest third. 1.333 gives n = 4 and prints "+1 1/3"; -0.667 gives n = 2 and
// prints "-2/3"; 2 gives "+2". An exact zero prints an unsigned "0", but magnitudes below 1/6
// round to n = 0 and print "+0" or "-0".
std::string print_fraction(double x) {
  if (x == 0) return "0";
  const std::string sign = x < 0 ? "-" : "+";
  const std::uint64_t n = to_u32(std::fabs(x) * 3.0 + 0.5);
  const std::uint64_t q = n / 3;
  const std::uint64_t r = n % 3;
  if (r == 0) return sign + std::to_string(q);
  const char* third = r == 1 ? "1/3" : "2/3";
  if (n == r) return sign + third;
  return sign + std::to_string(q) + " " + third;
}

// Code 13 and any code above 21 print as decimals through named.
std::string canon_white_balance_str(std::int16_t v) {
  static constexpr Code kWb[] = {{0, "Auto"},
                                 {1, "Daylight"},
                                 {2, "Cloudy"},
                                 {3, "Tungsten"},
                                 {4, "Fluorescent"},
                                 {5, "Flash"},
                                 {6, "Custom"},
                                 {7, "Black & White"},
                                 {8, "Shade"},
                                 {9, "Manual Temperature (Kelvin)"},
                                 {10, "PC Set1"},
                                 {11, "PC Set2"},
                                 {12, "PC Set3"},
                                 {14, "Daylight Fluorescent"},
                                 {15, "Custom 1"},
                                 {16, "Custom 2"},
                                 {17, "Underwater"},
                                 {18, "Custom 3"},
                                 {19, "Custom 4"},
                                 {20, "PC Set4"},
                                 {21, "PC Set5"}};
  return named(kWb, v);
}

}  // namespace metaweft::tags::canon_sub
