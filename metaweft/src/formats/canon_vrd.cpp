// Canon recipe data: VRD files (edit, stamp-tool and picture-style records, embedded DR4
// blocks) and DR4 files (the entry directory, its generic values and its records).

#include "formats/canon_vrd.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/read_budget.hpp"
#include "metadata/makernotes_canon_fields.hpp"
#include "metaweft/value.hpp"

namespace metaweft::formats::canon_vrd {
namespace {

using namespace std::string_view_literals;
using metadata::makernotes::canon_fields::Code;
using metadata::makernotes::canon_fields::code_text;
using metadata::makernotes::canon_fields::fixed;
using metadata::makernotes::canon_fields::named;

// Group names for every tag here: fields of the VRD edit and picture-style records go under kVrd,
// and DR4 entries go under kDr4 whether they come from a DR4 file or from a DR4 block inside a VRD
// file.
constexpr std::string_view kVrd = "CanonVRD";
constexpr std::string_view kDr4 = "CanonDR4";

// Every tag is charged to the read's copy budget with its print text; past it, dropped.
void push(std::vector<Tag>& out, std::string_view group, std::string_view name, Value raw,
          std::string print) {
  if (!read_budget::charge_text(sizeof(Tag) + print.size())) return;
  // Each tag is built by mktag, so the name also serves as the description and the text id.
  out.push_back(mktag(group, name, std::move(raw), std::move(print)));
}

std::string shortest(double x) { return value::format_float_positional(x); }

// NaN and the infinities by name, as the shortest form writes them.
std::optional<std::string> non_finite(double x) {
  // Finite values give nullopt, so callers can write non_finite(x).value_or(own_text) and use
  // their own formatting only for ordinary numbers.
  if (std::isfinite(x)) return std::nullopt;
  return shortest(x);
}

// Joins the display strings of list items from index `from` onward with single spaces, so [1,
// 2000, 1024] with from = 1 gives "2000 1024". A value that is not a list gives an empty string.
std::string list_text(const Value& v, std::size_t from = 0) {
  std::string s;
  if (const auto* l = v.get_if<Value::List>())
    for (std::size_t i = from; i < l->size(); ++i) {
      if (i > from) s += ' ';
      s += (*l)[i].to_display_string();
    }
  return s;
}

// ---- the version-1 edit record ----

std::uint16_t be16(ByteSpan b, std::uint64_t at) { return get_u16be(b, at).value_or(0); }
// Big-endian reads that give 0 when the bytes are not there, so a short buffer yields zero fields
// rather than an error.
std::uint32_t be32(ByteSpan b, std::uint64_t at) { return get_u32be(b, at).value_or(0); }

// Builds a list of n consecutive big-endian u16 values starting at `at`; it takes 2 * n bytes.
Value u16_list(ByteSpan b, std::uint64_t at, std::size_t n) {
  Value::List l;
  for (std::size_t i = 0; i < n; ++i) l.push_back(Value::u16(be16(b, at + 2 * i)));
  return Value::list(std::move(l));
}

// Each kind chooses how many bytes are read at a field's offset, how they are signed, and how the
// print text is formed in parse_vrd_ver1.
enum class V1 : std::uint8_t {
  Version, U16, U16Codes, NoYes, Levels, I32, Brightness, U8Codes, I8, I16, Curve, F32
};
// One field of the version-1 edit record: its byte offset in the 626-byte record, how to read it,
// the tag name, and a code table used only by the coded kinds.
struct V1Field {
  std::uint16_t at;
  V1 kind;
  std::string_view name;
  std::span<const Code> codes = {};
};

// Code tables map a stored number to its print text through named(); values not in a table are
// left to named() to print.
constexpr Code kWb[] = {{0, "Auto"},     {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"},
                        {4, "Fluorescent"}, {5, "Flash"}, {8, "Shade"},  {9, "Kelvin"},
                        {30, "Manual (Click)"}, {31, "Shot Settings"}};
constexpr Code kRawColorAdj[] = {{0, "Shot Settings"}, {1, "Faithful"}, {2, "Custom"}};
constexpr Code kToneCurveProperty[] = {{0, "Shot Settings"}, {1, "Linear"}, {2, "Custom 1"},
                                       {3, "Custom 2"}, {4, "Custom 3"}, {5, "Custom 4"},
                                       {6, "Custom 5"}};
constexpr Code kToneCurveMode[] = {{0, "RGB"}, {1, "Luminance"}};
constexpr Code kInterpolation[] = {{0, "Curve"}, {1, "Straight"}};
constexpr Code kAspect[] = {{65535, "Custom"}, {0, "Free"}, {1, "3:2"}, {2, "2:3"}, {3, "4:3"},
                            {4, "3:4"}, {5, "A-size Landscape"}, {6, "A-size Portrait"},
                            {7, "Letter-size Landscape"}, {8, "Letter-size Portrait"},
                            {9, "4:5"}, {10, "5:4"}, {11, "1:1"}, {12, "Circle"}};
constexpr Code kCheckMark[] = {{0, "Clear"}};
constexpr Code kRotation[] = {{0, "0"}, {1, "90"}, {2, "180"}, {3, "270"}};
constexpr Code kColorSpace[] = {{0, "sRGB"}, {1, "Adobe RGB"}, {2, "Wide Gamut RGB"},
                                {3, "Apple RGB"}, {4, "ColorMatch RGB"}};

// Fields in the order their tags are emitted. Every read ends at or before byte 626: the last
// field, WorkColorSpace, covers 624..625, and each curve takes 42 bytes (21 u16 values).
constexpr V1Field kV1[] = {
    {2, V1::Version, "VRDVersion"},
    {6, V1::Levels, "WBAdjRGGBLevels"},
    {24, V1::U16Codes, "WhiteBalanceAdj", kWb},
    {26, V1::U16, "WBAdjColorTemp"},
    {36, V1::NoYes, "WBFineTuneActive"},
    {40, V1::U16, "WBFineTuneSaturation"},
    {44, V1::U16, "WBFineTuneTone"},
    {46, V1::U16Codes, "RawColorAdj", kRawColorAdj},
    {48, V1::I32, "RawCustomSaturation"},
    {52, V1::I32, "RawCustomTone"},
    {56, V1::Brightness, "RawBrightnessAdj"},
    {60, V1::U16Codes, "ToneCurveProperty", kToneCurveProperty},
    {122, V1::U16, "DynamicRangeMin"},
    {124, V1::U16, "DynamicRangeMax"},
    {272, V1::NoYes, "ToneCurveActive"},
    {275, V1::U8Codes, "ToneCurveMode", kToneCurveMode},
    {276, V1::I8, "BrightnessAdj"},
    {277, V1::I8, "ContrastAdj"},
    {278, V1::I16, "SaturationAdj"},
    {286, V1::I32, "ColorToneAdj"},
    {294, V1::Curve, "LuminanceCurvePoints"},
    {336, V1::Levels, "LuminanceCurveLimits"},
    {345, V1::U8Codes, "ToneCurveInterpolation", kInterpolation},
    {352, V1::Curve, "RedCurvePoints"},
    {394, V1::Levels, "RedCurveLimits"},
    {410, V1::Curve, "GreenCurvePoints"},
    {452, V1::Levels, "GreenCurveLimits"},
    {468, V1::Curve, "BlueCurvePoints"},
    {510, V1::Levels, "BlueCurveLimits"},
    {526, V1::Curve, "RGBCurvePoints"},
    {568, V1::Levels, "RGBCurveLimits"},
    {580, V1::NoYes, "CropActive"},
    {582, V1::U16, "CropLeft"},
    {584, V1::U16, "CropTop"},
    {586, V1::U16, "CropWidth"},
    {588, V1::U16, "CropHeight"},
    {602, V1::U16, "SharpnessAdj"},
    {608, V1::U16Codes, "CropAspectRatio", kAspect},
    {610, V1::F32, "ConstrainedCropWidth"},
    {614, V1::F32, "ConstrainedCropHeight"},
    {618, V1::U16Codes, "CheckMark", kCheckMark},
    {622, V1::U16Codes, "Rotation", kRotation},
    {624, V1::U16Codes, "WorkColorSpace", kColorSpace},
};

// Expects r to hold at least the 626-byte version-1 record, which read_vrd passes as an exact
// subspan. Each table entry emits one tag, or none if push drops it on budget.
void parse_vrd_ver1(ByteSpan r, std::vector<Tag>& out) {
  for (const V1Field& f : kV1) {
    const std::uint16_t u = be16(r, f.at);
    switch (f.kind) {
      case V1::Version: {
        // The version splits into its decimal digits: 102 gives "1.0.2", and 1234 gives "12.3.4"
        // because the hundreds part is not limited to one digit.
        const std::string text = std::to_string(u / 100) + "." + std::to_string(u / 10 % 10) + "." +
                                 std::to_string(u % 10);
        push(out, kVrd, f.name, Value::u16(u), text);
        break;
      }
      case V1::U16: push(out, kVrd, f.name, Value::u16(u), std::to_string(u)); break;
      case V1::U16Codes: push(out, kVrd, f.name, Value::u16(u), named(f.codes, u)); break;
      // Any nonzero value prints as Yes.
      case V1::NoYes: push(out, kVrd, f.name, Value::u16(u), u ? "Yes" : "No"); break;
      case V1::Levels: {
        // Levels are four big-endian u16 values starting at the field's offset; the raw value is
        // the list, and the print joins them with spaces.
        Value v = u16_list(r, f.at, 4);
        std::string text = list_text(v);
        push(out, kVrd, f.name, std::move(v), std::move(text));
        break;
      }
      case V1::I32: {
        const auto v = static_cast<std::int32_t>(be32(r, f.at));
        push(out, kVrd, f.name, Value::i32(v), std::to_string(v));
        break;
      }
      case V1::Brightness: {
        const auto v = static_cast<std::int32_t>(be32(r, f.at));
        // The stored signed 32-bit value is divided by 6000 and passed to fixed with two places,
        // so 3000 is printed from 0.5.
        push(out, kVrd, f.name, Value::i32(v), fixed(v / 6000.0, 2));
        break;
      }
      case V1::U8Codes: {
        // This kind is a single byte at the offset, not the u16 read above, though the raw value
        // is still stored as u16.
        const std::uint8_t b = r[f.at];
        push(out, kVrd, f.name, Value::u16(b), named(f.codes, b));
        break;
      }
      case V1::I8: {
        // A single signed byte: 0xFE becomes -2, widened to i16 for the raw value.
        const auto v = static_cast<std::int8_t>(r[f.at]);
        push(out, kVrd, f.name, Value::i16(v), std::to_string(v));
        break;
      }
      case V1::I16: {
        // Reinterprets the same big-endian u16 as signed, so 0xFFFE gives -2.
        const auto v = static_cast<std::int16_t>(u);
        push(out, kVrd, f.name, Value::i16(v), std::to_string(v));
        break;
      }
      case V1::Curve: {
        std::vector<std::uint16_t> values;
        // The 21 values are read once into a vector for tone_curve_print_u16 and again by u16_list
        // for the raw list; both cover the same 42 bytes.
        for (std::uint64_t i = 0; i < 21; ++i) values.push_back(be16(r, f.at + 2 * i));
        push(out, kVrd, f.name, u16_list(r, f.at, 21), tone_curve_print_u16(values));
        break;
      }
      case V1::F32: {
        const std::uint32_t bits = be32(r, f.at);
        float x;
        // The integer was assembled from big-endian bytes, so copying its bits into a float gives
        // the stored value on any host byte order; memcpy avoids reading an int as a float through
        // a cast pointer.
        std::memcpy(&x, &bits, 4);
        push(out, kVrd, f.name, Value::f32(x), seven_decimals_trimmed(x));
        break;
      }
    }
  }
}

// ---- the version-2 picture-style record ----

enum class V2 : std::uint8_t { Decimal, NoYes, Style, Filter, Toning };
// One field of the version-2 picture-style record. The offset fits in a byte because the last
// field starts at 168.
struct V2Field {
  std::uint8_t at;
  std::string_view name;
  V2 kind;
};

constexpr Code kPictureStyle[] = {{0, "Standard"}, {1, "Portrait"}, {2, "Landscape"},
                                  {3, "Neutral"},  {4, "Faithful"}, {5, "Monochrome"},
                                  {6, "Unknown?"}, {7, "Custom"}};
// Filter and toning codes are signed here, from -2 to 2, because parse_vrd_ver2 reads every field
// as int16.
constexpr Code kFilter[] = {{-2, "None"}, {-1, "Yellow"}, {0, "Orange"}, {1, "Red"}, {2, "Green"}};
constexpr Code kToning[] = {{-2, "None"}, {-1, "Sepia"}, {0, "Blue"}, {1, "Purple"}, {2, "Green"}};

// Expands to nine fields, 2 bytes apart, that together take 18 bytes. The blocks at 26, 44, 62, 80
// and 98 are therefore back to back, and the last one ends at 116, where the monochrome fields
// start.
#define MW_STYLE_BLOCK(at, style)                                                       \
  {at, style "RawColorTone", V2::Decimal}, {at + 2, style "RawSaturation", V2::Decimal}, \
      {at + 4, style "RawContrast", V2::Decimal}, {at + 6, style "RawLinear", V2::NoYes},  \
      {at + 8, style "RawSharpness", V2::Decimal},                                       \
      {at + 10, style "RawHighlightPoint", V2::Decimal},                                 \
      {at + 12, style "RawShadowPoint", V2::Decimal},                                    \
      {at + 14, style "OutputHighlightPoint", V2::Decimal},                              \
      {at + 16, style "OutputShadowPoint", V2::Decimal}
// Offsets only increase down this table, which the early return in parse_vrd_ver2 relies on.
constexpr V2Field kV2[] = {
    {4, "PictureStyle", V2::Style},
    {6, "IsCustomPictureStyle", V2::NoYes},
    MW_STYLE_BLOCK(26, "Standard"),
    MW_STYLE_BLOCK(44, "Portrait"),
    MW_STYLE_BLOCK(62, "Landscape"),
    MW_STYLE_BLOCK(80, "Neutral"),
    MW_STYLE_BLOCK(98, "Faithful"),
    {116, "MonochromeFilterEffect", V2::Filter},
    {118, "MonochromeToningEffect", V2::Toning},
    {120, "MonochromeContrast", V2::Decimal},
    {122, "MonochromeLinear", V2::NoYes},
    {124, "MonochromeSharpness", V2::Decimal},
    {126, "MonochromeRawHighlightPoint", V2::Decimal},
    {128, "MonochromeRawShadowPoint", V2::Decimal},
    {130, "MonochromeOutputHighlightPoint", V2::Decimal},
    {132, "MonochromeOutputShadowPoint", V2::Decimal},
    {152, "CustomColorTone", V2::Decimal},
    {154, "CustomSaturation", V2::Decimal},
    {156, "CustomContrast", V2::Decimal},
    {158, "CustomLinear", V2::NoYes},
    {160, "CustomSharpness", V2::Decimal},
    {162, "CustomRawHighlightPoint", V2::Decimal},
    {164, "CustomRawShadowPoint", V2::Decimal},
    {166, "CustomOutputHighlightPoint", V2::Decimal},
    {168, "CustomOutputShadowPoint", V2::Decimal},
};
#undef MW_STYLE_BLOCK

void parse_vrd_ver2(ByteSpan r, std::vector<Tag>& out) {
  for (const V2Field& f : kV2) {
    // The first field that does not fit ends the parse. Because offsets ascend, all later fields
    // would not fit either, so a short record still yields every field before that point.
    if (r.size() < std::uint64_t(f.at) + 2) return;
    // Every version-2 field is a signed 16-bit big-endian value; the kind only changes the print
    // text.
    const auto v = static_cast<std::int16_t>(be16(r, f.at));
    std::string print;
    switch (f.kind) {
      case V2::Decimal: print = std::to_string(v); break;
      case V2::NoYes: print = v ? "Yes" : "No"; break;
      case V2::Style: print = named(kPictureStyle, v); break;
      case V2::Filter: print = named(kFilter, v); break;
      case V2::Toning: print = named(kToning, v); break;
    }
    push(out, kVrd, f.name, Value::i16(v), std::move(print));
  }
}

// ---- DR4 entries ----

std::uint32_t le32(ByteSpan b, std::uint64_t at) { return get_u32le(b, at).value_or(0); }

// Magnitudes below 1e-100 are flushed to 0, so extremely small stored doubles print as 0 rather
// than in exponent form.
double zeroed(double x) { return std::fabs(x) < 1e-100 ? 0.0 : x; }

// Reads 8 little-endian bytes as a double, giving 0.0 when they are not all in range.
double read_f64_le(ByteSpan b, std::uint64_t at) {
  const std::uint64_t bits = get_u64(b, at, Endian::Little).value_or(0);
  double x;
  std::memcpy(&x, &bits, 8);
  return x;
}

// Both 0.0 and -0.0 compare equal to 0, so both print as "0".
std::string fmt_g(double x) { return x == 0 ? "0" : shortest(x); }
std::string no_yes(std::uint32_t v) { return v ? "Yes" : "No"; }

// Saturating truncation toward zero; NaN gives 0.
std::int64_t truncated(double x) {
  // Guards the cast, because converting a NaN or out-of-range double to int64 is undefined
  // behaviour. For example, 1e19 gives INT64_MAX and -3.9 gives -3.
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775807.0) return INT64_MAX;
  if (x <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<std::int64_t>(x);
}

// The entry's value by its type code; nothing when its copy is past the read's budget.
std::optional<Value> generic_value(ByteSpan d, std::uint32_t type) {
  // n counts whole units, and bytes past the last whole unit are ignored. If there is no whole
  // unit, the bytes are kept as binary. One unit gives a scalar without charging the budget, and
  // more give a list charged per value. For example, 12 bytes of type 1 give three u32 values, and
  // 6 bytes give one u32.
  const auto numbers = [&](std::size_t unit, auto element) -> std::optional<Value> {
    const std::size_t n = d.size() / unit;
    if (n == 0) {
      if (!read_budget::charge(d.size())) return std::nullopt;
      return Value::binary(Bytes(d.begin(), d.end()));
    }
    if (n == 1) return element(0);
    if (!read_budget::charge_values(n)) return std::nullopt;
    Value::List l;
    for (std::size_t i = 0; i < n; ++i) l.push_back(element(i * unit));
    return Value::list(std::move(l));
  };
  switch (type) {
    // Type codes pick the element kind: 1 and 8 are unsigned 32-bit, 9 and 24 are signed 32-bit,
    // 13 and 38 are little-endian doubles, 2 is text, and any other type is raw bytes.
    case 1: case 8:
      return numbers(4, [&](std::size_t at) { return Value::u32(le32(d, at)); });
    case 9: case 24:
      return numbers(4, [&](std::size_t at) { return Value::i32(static_cast<std::int32_t>(le32(d, at))); });
    case 13: case 38:
      return numbers(8, [&](std::size_t at) { return Value::f64(zeroed(read_f64_le(d, at))); });
    case 2: {
      if (!read_budget::charge_text(d.size())) return std::nullopt;
      std::string s = encoding::decode_utf8_or_latin1(d);
      while (!s.empty() && s.back() == '\0') s.pop_back();
      return Value::string(std::move(s));
    }
    default:
      // Unknown types keep the entry's bytes unchanged, charged to the budget by their length.
      if (!read_budget::charge(d.size())) return std::nullopt;
      return Value::binary(Bytes(d.begin(), d.end()));
  }
}

// Accepts only a scalar u32 or i32, so lists, floats, text and binary give nullopt. An i32 is
// reinterpreted, so -1 becomes 0xFFFFFFFF, which lets table entries such as Rejected and Manual
// (Click) match.
std::optional<std::uint32_t> single_integer(const Value& v) {
  if (const auto* u = v.get_if<Value::U32>()) return *u;
  if (const auto* i = v.get_if<Value::I32>()) return static_cast<std::uint32_t>(*i);
  return std::nullopt;
}
std::optional<double> single_float(const Value& v) {
  if (const auto* f = v.get_if<Value::F64>()) return *f;
  return std::nullopt;
}
// A single double goes through fmt_g; any other value uses its display string.
std::string number_form(const Value& v) {
  if (const auto f = single_float(v)) return fmt_g(*f);
  return v.to_display_string();
}

// "(x,y) ..." when there are 21 values and the first is a point count of 2 to 10, else every
// value.
template <class T>
std::string curve_print(const std::vector<T>& values) {
  // When the count is 3, values 1..6 print as three pairs, for example "(0,0) (128,140)
  // (255,255)". The largest count, 10, reads up to index 20, which is the last of the 21 values.
  std::string s;
  if (values.size() == 21 && values[0] >= 2 && values[0] <= 10) {
    for (std::uint32_t i = 0; i < values[0]; ++i) {
      if (i) s += ' ';
      s += "(" + std::to_string(values[1 + 2 * i]) + "," + std::to_string(values[2 + 2 * i]) + ")";
    }
    return s;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) s += ' ';
    s += std::to_string(values[i]);
  }
  return s;
}

// `original` is the flag2 word of the entry's directory entry, not a byte of the record. It is
// emitted as ToneCurveOriginal even when d is empty.
void tone_curve_record(ByteSpan d, std::uint32_t original, std::vector<Tag>& out) {
  constexpr Code kSpace[] = {{0, "RGB"}, {1, "Luminance"}};
  constexpr Code kShape[] = {{0, "Curve"}, {1, "Straight"}};
  // Reads n consecutive little-endian u32 values starting at `at`.
  const auto u32s = [&](std::uint64_t at, std::size_t n) {
    std::vector<std::uint32_t> v;
    for (std::size_t i = 0; i < n; ++i) v.push_back(le32(d, at + 4 * i));
    return v;
  };
  const auto list_of = [](const std::vector<std::uint32_t>& v) {
    Value::List l;
    for (auto x : v) l.push_back(Value::u32(x));
    return Value::list(std::move(l));
  };
  // With an empty code table the value prints as a plain decimal; otherwise it prints through
  // named().
  const auto single = [&](std::uint64_t at, std::string_view name, std::span<const Code> codes) {
    if (d.size() < at + 4) return;
    const std::uint32_t v = le32(d, at);
    push(out, kDr4, name, Value::u32(v), codes.empty() ? std::to_string(v) : named(codes, v));
  };
  const auto range = [&](std::uint64_t at, std::string_view name) {
    if (d.size() < at + 8) return;
    const auto v = u32s(at, 2);
    push(out, kDr4, name, list_of(v), std::to_string(v[0]) + " " + std::to_string(v[1]));
  };
  const auto curve = [&](std::uint64_t at, std::string_view name) {
    // A curve needs 84 bytes, which is 21 values of 4 bytes each, and is printed through
    // curve_print.
    if (d.size() < at + 84) return;
    const auto v = u32s(at, 21);
    push(out, kDr4, name, list_of(v), curve_print(v));
  };
  // Each field checks its own length, so a short record still gives the fields it holds.
  single(0, "ToneCurveColorSpace", kSpace);
  single(4, "ToneCurveShape", kShape);
  range(12, "ToneCurveInputRange");
  range(20, "ToneCurveOutputRange");
  curve(28, "RGBCurvePoints");
  single(40, "ToneCurveX", {});
  single(44, "ToneCurveY", {});
  curve(180, "RedCurvePoints");
  curve(332, "GreenCurvePoints");
  curve(484, "BlueCurvePoints");
  // This tag is pushed last and unconditionally, after whatever fields fit.
  push(out, kDr4, "ToneCurveOriginal", Value::u32(original), no_yes(original));
}

void gamma_record(ByteSpan d, std::vector<Tag>& out) {
  // The first plain double needs bytes 16..23, so a record under 24 bytes yields nothing. Plain
  // values sit at 16, 24, …, 80, the three points at 96, 104 and 112, and the output range at 120
  // and 128; bytes 88..95 are not read.
  if (d.size() < 24) return;
  constexpr std::string_view kPlain[] = {
      "GammaContrast",  "GammaColorTone",           "GammaSaturation",
      "GammaUnsharpMaskStrength", "GammaUnsharpMaskFineness", "GammaUnsharpMaskThreshold",
      "GammaSharpnessStrength",   "GammaShadow",              "GammaHighlight"};
  for (std::uint64_t k = 0; k < std::size(kPlain); ++k) {
    const std::uint64_t at = 16 + 8 * k;
    // A short record ends the whole parse here, so the points and the range are also left out.
    if (d.size() < at + 8) return;
    const double v = zeroed(read_f64_le(d, at));
    push(out, kDr4, kPlain[k], Value::f64(v), shortest(v));
  }
  constexpr std::pair<std::string_view, double> kPoints[] = {
      {"GammaBlackPoint", 1}, {"GammaWhitePoint", -11.771088264467153}, {"GammaMidPoint", -8}};
  for (std::uint64_t k = 0; k < std::size(kPoints); ++k) {
    const std::uint64_t at = 96 + 8 * k;
    if (d.size() < at + 8) return;
    const double v = zeroed(read_f64_le(d, at));
    double r = 0;
    // A stored value that is zero or negative leaves r at 0, because the logarithm needs a
    // positive argument.
    if (v > 0) {
      // r is log2(v / 4.6875) plus a per-point offset, since dividing by ln 2 converts the natural
      // log to log2. For example, v = 9.375 gives log2(2) = 1, so the black point is 1 + 1 = 2 and
      // prints "+2.000". For the mid point, v = 1200 gives 8 - 8 = 0.
      r = std::log(v / 4.6875) / 0.6931471805599453 + kPoints[k].second;
      // Rounding noise near zero is clamped so it prints "+0.000" rather than a tiny signed value.
      if (std::fabs(r) <= 1e-10) r = 0;
    }
    char buf[400];
    // "%+.3f" always shows a sign. The 400-byte buffer holds even the largest finite double
    // written without an exponent, which takes about 310 characters.
    std::snprintf(buf, sizeof buf, "%+.3f", r);
    // An infinite r, from an infinite stored value, prints by name instead of through the buffer.
    push(out, kDr4, kPoints[k].first, Value::f64(r), non_finite(r).value_or(buf));
  }
  if (d.size() < 136) return;
  const double lo = zeroed(read_f64_le(d, 120));
  const double hi = zeroed(read_f64_le(d, 128));
  // The raw value keeps both doubles, but the print shows each one truncated toward zero, so 0.9
  // and 255.7 print "0 255".
  push(out, kDr4, "GammaCurveOutputRange", Value::list({Value::f64(lo), Value::f64(hi)}),
       std::to_string(truncated(lo)) + " " + std::to_string(truncated(hi)));
}

// Eight little-endian int32 values at 0, 4, …, 28 come first, then a double angle at 32, then two
// int32 values at 40 and 44. Each field is emitted only if its bytes are present, and the first
// field that is missing ends the parse.
void crop_record(ByteSpan d, std::vector<Tag>& out) {
  constexpr std::string_view kHead[] = {"CropActive", "CropRotatedOriginalWidth",
                                        "CropRotatedOriginalHeight", "CropX", "CropY",
                                        "CropWidth", "CropHeight", "CropRotation"};
  for (std::uint64_t k = 0; k < std::size(kHead); ++k) {
    if (d.size() < 4 * k + 4) return;
    const auto v = static_cast<std::int32_t>(le32(d, 4 * k));
    // CropActive prints Yes for any nonzero value; the other header fields print as signed
    // decimals.
    push(out, kDr4, kHead[k], Value::i32(v), k == 0 ? no_yes(v) : std::to_string(v));
  }
  if (d.size() < 40) return;
  const double angle = read_f64_le(d, 32);
  // The angle is not passed through zeroed, unlike the gamma values; only an exact ±0 prints "0".
  push(out, kDr4, "CropAngle", Value::f64(angle), angle == 0 ? "0" : shortest(angle));
  for (std::uint64_t k = 0; k < 2; ++k) {
    if (d.size() < 44 + 4 * k) return;
    const auto v = static_cast<std::int32_t>(le32(d, 40 + 4 * k));
    push(out, kDr4, k == 0 ? "CropOriginalWidth" : "CropOriginalHeight", Value::i32(v),
         std::to_string(v));
  }
}

std::string format_hsl(ByteSpan data, std::uint64_t offset, std::uint64_t length) {
  // Reads the three doubles from the entry's own byte range in the whole buffer, not from the
  // parsed value. It returns an empty print when the range is shorter than 24 bytes or falls
  // outside data.
  if (length < 24 || !in_range(data.size(), offset, length)) return {};
  std::string s;
  for (std::uint64_t k = 0; k < 3; ++k) {
    if (k) s += ' ';
    s += fmt_g(read_f64_le(data, offset + 8 * k));
  }
  return s;
}

// An empty result from code_text is treated as no match, and the number is then printed as an
// unsigned decimal.
std::string unsigned_named(std::span<const Code> codes, std::uint32_t v) {
  const std::string_view t = code_text(codes, v);
  return t.empty() ? std::to_string(v) : std::string(t);
}

constexpr Code kDr4Rotation[] = {{0, "0"}, {1, "90"}, {2, "180"}, {3, "270"}};
constexpr Code kRating[] = {{0, "Unrated"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
                            {0xFFFFFFFF, "Rejected"}};
constexpr Code kDr4CheckMark[] = {{0, "Clear"}};
constexpr Code kDr4ColorSpace[] = {{1, "sRGB"}, {2, "Adobe RGB"}, {3, "Wide Gamut RGB"},
                                   {4, "Apple RGB"}, {5, "ColorMatch RGB"}};
// Codes 0xFFFFFFFF and 255 sit beside the small ones; this table is printed with SignedCoded, so
// an unmatched value shows as a signed number.
constexpr Code kDr4Wb[] = {{0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"},
                           {4, "Fluorescent"}, {5, "Flash"}, {8, "Shade"}, {9, "Kelvin"},
                           {255, "Shot Settings"}, {0xFFFFFFFF, "Manual (Click)"}};
// This table is printed with the PictureStyle print, which shows unmatched codes in hex.
constexpr Code kDr4PictureStyle[] = {{0x81, "Standard"}, {0x82, "Portrait"}, {0x83, "Landscape"},
                                     {0x84, "Neutral"}, {0x85, "Faithful"}, {0x86, "Monochrome"},
                                     {0x87, "Auto"}, {0x88, "Fine Detail"}, {0xF0, "Shot Settings"},
                                     {0xFF, "Custom"}};
constexpr Code kDr4Toning[] = {{0, "None"}, {1, "Sepia"}, {2, "Blue"}, {3, "Purple"}, {4, "Green"}};
constexpr Code kDr4Filter[] = {{0, "None"}, {1, "Yellow"}, {2, "Orange"}, {3, "Red"}, {4, "Green"}};
constexpr Code kSharpnessAdj[] = {{0, "Sharpness"}, {1, "Unsharp Mask"}};
constexpr Code kAlo[] = {{0, "Low"}, {1, "Standard"}, {2, "Strong"}};
constexpr Code kDr4Aspect[] = {{0, "Free"}, {1, "Custom"}, {2, "1:1"}, {3, "3:2"}, {4, "2:3"},
                               {5, "4:3"},  {6, "3:4"},    {7, "5:4"}, {8, "4:5"}, {9, "16:9"},
                               {10, "9:16"}};

// Selects how row_print forms the print text. AngleAdj is handled in process_dr4_tag itself, and
// row_print returns empty for it.
enum class Print : std::uint8_t {
  Display, Number, Coded, NoYes, AngleAdj, PictureStyle, ColorTone, ShootingDistance,
  WbLevels, SpaceList, Hsl, SignedCoded
};
// Maps a DR4 entry id to a tag name and print style. Codes are used only by the coded prints, and
// switch_name, when present, adds a No/Yes tag taken from the entry's flag word.
struct Row {
  std::uint32_t id;
  std::string_view name;
  Print print;
  bool single_integer = false;  // left out unless the value is one 32-bit integer
  std::span<const Code> codes = {};
  std::string_view switch_name = {};  // the "...On" tag emitted first
};

// process_dr4_tag scans this whole table and keeps the last row whose id matches, so the ids here
// are kept distinct.
constexpr Row kRows[] = {
    {0x10002, "Rotation", Print::Coded, true, kDr4Rotation},
    {0x10003, "AngleAdj", Print::AngleAdj},
    {0x10021, "CustomPictureStyle", Print::Display},
    {0x10100, "Rating", Print::Coded, true, kRating},
    {0x10101, "CheckMark", Print::Coded, true, kDr4CheckMark},
    {0x10200, "WorkColorSpace", Print::Coded, true, kDr4ColorSpace},
    {0x20001, "RawBrightnessAdj", Print::Display},
    {0x20101, "WhiteBalanceAdj", Print::SignedCoded, true, kDr4Wb},
    {0x20102, "WBAdjColorTemp", Print::Display},
    {0x20105, "WBAdjMagentaGreen", Print::Display},
    {0x20106, "WBAdjBlueAmber", Print::Display},
    {0x20125, "WBAdjRGGBLevels", Print::WbLevels},
    {0x20200, "GammaLinear", Print::NoYes, true},
    {0x20301, "PictureStyle", Print::PictureStyle, true, kDr4PictureStyle},
    {0x20303, "ContrastAdj", Print::Display},
    {0x20304, "ColorToneAdj", Print::ColorTone},
    {0x20305, "ColorSaturationAdj", Print::Number},
    {0x20306, "MonochromeToningEffect", Print::Coded, true, kDr4Toning},
    {0x20307, "MonochromeFilterEffect", Print::Coded, true, kDr4Filter},
    {0x20308, "UnsharpMaskStrength", Print::Display},
    {0x20309, "UnsharpMaskFineness", Print::Display},
    {0x2030A, "UnsharpMaskThreshold", Print::Number},
    {0x2030B, "ShadowAdj", Print::Number},
    {0x2030C, "HighlightAdj", Print::Number},
    {0x20310, "SharpnessAdj", Print::Coded, true, kSharpnessAdj, "SharpnessAdjOn"},
    {0x20311, "SharpnessStrength", Print::Display},
    {0x20410, "ToneCurveBrightness", Print::Display},
    {0x20411, "ToneCurveContrast", Print::Display},
    {0x20500, "AutoLightingOptimizer", Print::Coded, true, kAlo, "AutoLightingOptimizerOn"},
    {0x20600, "LuminanceNoiseReduction", Print::Number},
    {0x20601, "ChrominanceNoiseReduction", Print::Number},
    {0x20670, "ColorMoireReduction", Print::Number, false, {}, "ColorMoireReductionOn"},
    {0x20701, "ShootingDistance", Print::ShootingDistance},
    {0x20702, "PeripheralIllumination", Print::Number, false, {}, "PeripheralIlluminationOn"},
    {0x20703, "ChromaticAberration", Print::Number, false, {}, "ChromaticAberrationOn"},
    {0x20704, "ColorBlurOn", Print::NoYes, true},
    {0x20705, "DistortionCorrection", Print::Number, false, {}, "DistortionCorrectionOn"},
    {0x20706, "DLOSetting", Print::Display, false, {}, "DLOOn"},
    {0x20707, "ChromaticAberrationRed", Print::Number},
    {0x20708, "ChromaticAberrationBlue", Print::Number},
    {0x20900, "ColorHue", Print::Display},
    {0x20901, "SaturationAdj", Print::Display},
    {0x20910, "RedHSL", Print::Hsl},
    {0x20911, "OrangeHSL", Print::Hsl},
    {0x20912, "YellowHSL", Print::Hsl},
    {0x20913, "GreenHSL", Print::Hsl},
    {0x20914, "AquaHSL", Print::Hsl},
    {0x20915, "BlueHSL", Print::Hsl},
    {0x20916, "PurpleHSL", Print::Hsl},
    {0x20917, "MagentaHSL", Print::Hsl},
    {0x30101, "CropAspectRatio", Print::Coded, true, kDr4Aspect},
    {0x30102, "CropAspectRatioCustom", Print::SpaceList},
    {0xF0512, "LensFocalLength", Print::Display},
};

// `integer` is the single_integer value, or 0 when the value is not one integer. data, offset and
// length locate the entry's bytes for the Hsl print.
std::string row_print(const Row& row, const Value& v, std::uint32_t integer, ByteSpan data,
                      std::uint64_t offset, std::uint64_t length) {
  switch (row.print) {
    case Print::Display: return v.to_display_string();
    case Print::Number: return number_form(v);
    case Print::Coded: return unsigned_named(row.codes, integer);
    case Print::SignedCoded: {
      const std::string_view t = code_text(row.codes, integer);
      // An unmatched code prints as signed: 0xFFFFFFFE gives "-2", while 0xFFFFFFFF matches
      // "Manual (Click)".
      return t.empty() ? std::to_string(static_cast<std::int32_t>(integer)) : std::string(t);
    }
    case Print::NoYes: return no_yes(integer);
    case Print::PictureStyle: {
      const std::string_view t = code_text(row.codes, integer);
      if (!t.empty()) return std::string(t);
      char buf[16];
      // An unmatched style prints in hex, so 0x90 gives "0x90".
      std::snprintf(buf, sizeof buf, "0x%x", integer);
      return buf;
    }
    case Print::ColorTone:
      if (const auto f = single_float(v))
        return *f == std::trunc(*f) ? shortest(*f) : fmt_g(*f);
      return v.to_display_string();
    case Print::ShootingDistance:
      // Integers are scaled by 0.1 * 100, so 5 is printed from 50 followed by "%". A double is
      // only scaled by 100, so 0.5 is also printed from 50.
      if (const auto* u = v.get_if<Value::U32>()) return shortest(*u * 0.1 * 100) + "%";
      if (const auto* i = v.get_if<Value::I32>()) return shortest(*i * 0.1 * 100) + "%";
      if (const auto f = single_float(v)) return shortest(*f * 100) + "%";
      return v.to_display_string();
    case Print::WbLevels:
      // The first list element is skipped: [1, 2000, 1024, 1024, 1500] prints "2000 1024 1024
      // 1500". A list needs at least two elements for this form.
      if (const auto* l = v.get_if<Value::List>(); l && l->size() >= 2) return list_text(v, 1);
      return v.to_display_string();
    case Print::SpaceList:
      if (v.get_if<Value::List>()) return list_text(v);
      return v.to_display_string();
    case Print::Hsl: return format_hsl(data, offset, length);
    case Print::AngleAdj: break;
  }
  return {};
}

// `entry` is the byte offset of the 28-byte directory entry, and `flag2` is its word at +12. Four
// ids go to their own record parsers; every other id must be in kRows or it yields nothing.
void process_dr4_tag(ByteSpan data, std::uint32_t id, std::uint32_t type, std::uint32_t flag2,
                     std::uint64_t offset, std::uint64_t length, std::uint64_t entry,
                     std::vector<Tag>& out) {
  // process_dr4_entries has already checked that offset + length fits within data, so this subspan
  // stays inside the buffer.
  const ByteSpan d = data.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
  switch (id) {
    case 0x20400: tone_curve_record(d, flag2, out); return;
    case 0x20A00: gamma_record(d, out); return;
    case 0xF0100: crop_record(d, out); return;
    case 0xF0510:
      // The stamp count is the little-endian u32 at byte 8 of the record, so the record needs 12
      // bytes.
      if (d.size() >= 12) push(out, kDr4, "StampToolCount", Value::u32(le32(d, 8)), std::to_string(le32(d, 8)));
      return;
    default: break;
  }
  const Row* row = nullptr;
  for (const Row& r : kRows)
    if (r.id == id) row = &r;
  if (!row) return;
  auto value = generic_value(d, type);
  // When the budget refuses the copy, the entry yields nothing, not even its switch tag.
  if (!value) return;
  if (!row->switch_name.empty()) {
    // The switch tag comes from the directory entry's word at +8 and is emitted before the main
    // tag. It is still emitted when the main tag is dropped by the single-integer rule below.
    const std::uint32_t flag = le32(data, entry + 8);
    push(out, kDr4, row->switch_name, Value::u32(flag), no_yes(flag));
  }
  const auto integer = single_integer(*value);
  // Rows marked single_integer emit nothing for lists, doubles, text or binary values.
  if (row->single_integer && !integer) return;
  std::string print;
  if (row->print == Print::AngleAdj) {
    std::optional<double> x = single_float(*value);
    // AngleAdj also accepts a single integer, printed with two places through fixed; any other
    // value gives no tag.
    if (const auto* u = value->get_if<Value::U32>()) x = *u;
    if (const auto* i = value->get_if<Value::I32>()) x = *i;
    if (!x) return;
    print = non_finite(*x).value_or(fixed(*x, 2));
  } else {
    print = row_print(*row, *value, integer.value_or(0), data, offset, length);
  }
  push(out, kDr4, row->name, std::move(*value), std::move(print));
}

void process_dr4_entries(ByteSpan data, std::uint32_t count, std::vector<Tag>& out) {
  for (std::uint64_t i = 0; i < count; ++i) {
    // The directory starts at byte 36, with 28 bytes per entry: id at +0, type at +4, flag at +8,
    // flag2 at +12, payload offset at +20 and length at +24. For example, entry 2 starts at 92.
    const std::uint64_t e = 36 + 28 * i;
    // The first entry that does not fit ends the walk, so a count larger than the directory is cut
    // short.
    if (e + 28 > data.size()) return;
    const std::uint32_t id = le32(data, e);
    const std::uint32_t type = le32(data, e + 4);
    const std::uint32_t flag2 = le32(data, e + 12);
    const std::uint64_t offset = le32(data, e + 20);
    const std::uint64_t length = le32(data, e + 24);
    // Offset and length are 32-bit values widened to 64 bits, so their sum cannot wrap. An entry
    // whose payload lies outside data is skipped, and the walk goes on to the next one.
    if (offset + length > data.size()) continue;
    process_dr4_tag(data, id, type, flag2, offset, length, e, out);
  }
}

// Keys are 16-bit; a DR4 model word matches when it equals 0x80000000 plus the key.
constexpr std::pair<std::uint16_t, std::string_view> kModels[] = {
    {0x1, "EOS-1D"}, {0x167, "EOS-1DS"}, {0x168, "EOS 10D"}, {0x169, "EOS-1D Mark III"},
    {0x170, "EOS Digital Rebel / 300D / Kiss Digital"}, {0x174, "EOS-1D Mark II"},
    {0x175, "EOS 20D"}, {0x176, "EOS Digital Rebel XSi / 450D / Kiss X2"},
    {0x188, "EOS-1Ds Mark II"}, {0x189, "EOS Digital Rebel XT / 350D / Kiss Digital N"},
    {0x190, "EOS 40D"}, {0x213, "EOS 5D"}, {0x215, "EOS-1Ds Mark III"}, {0x218, "EOS 5D Mark II"},
    {0x232, "EOS-1D Mark II N"}, {0x234, "EOS 30D"},
    {0x236, "EOS Digital Rebel XTi / 400D / Kiss Digital X"}, {0x250, "EOS 7D"},
    {0x252, "EOS Rebel T1i / 500D / Kiss X3"}, {0x254, "EOS Rebel XS / 1000D / Kiss F"},
    {0x261, "EOS 50D"}, {0x269, "EOS-1D X"}, {0x270, "EOS Rebel T2i / 550D / Kiss X4"},
    {0x281, "EOS-1D Mark IV"}, {0x285, "EOS 5D Mark III"},
    {0x286, "EOS Rebel T3i / 600D / Kiss X5"}, {0x287, "EOS 60D"},
    {0x288, "EOS Rebel T3 / 1100D / Kiss X50"}, {0x289, "EOS 7D Mark II"},
    {0x301, "EOS Rebel T4i / 650D / Kiss X6i"}, {0x302, "EOS 6D"}, {0x324, "EOS-1D C"},
    {0x325, "EOS 70D"}, {0x326, "EOS Rebel T5i / 700D / Kiss X7i"},
    {0x327, "EOS Rebel T5 / 1200D / Kiss X70 / Hi"}, {0x328, "EOS-1D X Mark II"},
    {0x331, "EOS M"}, {0x346, "EOS Rebel SL1 / 100D / Kiss X7"},
    {0x347, "EOS Rebel T6s / 760D / 8000D"}, {0x349, "EOS 5D Mark IV"}, {0x350, "EOS 80D"},
    {0x355, "EOS M2"}, {0x382, "EOS 5DS"}, {0x393, "EOS Rebel T6i / 750D / Kiss X8i"},
    {0x401, "EOS 5DS R"}, {0x404, "EOS Rebel T6 / 1300D / Kiss X80"},
    {0x405, "EOS Rebel T7i / 800D / Kiss X9i"}, {0x406, "EOS 6D Mark II"},
    {0x408, "EOS 77D / 9000D"}, {0x417, "EOS Rebel SL2 / 200D / Kiss X9"}, {0x421, "EOS R5"},
    {0x422, "EOS Rebel T100 / 4000D / 3000D"}, {0x424, "EOS R"}, {0x428, "EOS-1D X Mark III"},
    {0x432, "EOS Rebel T7 / 2000D / 1500D / Kiss X90"}, {0x433, "EOS RP"},
    {0x435, "EOS Rebel T8i / 850D / X10i"}, {0x436, "EOS SL3 / 250D / Kiss X10"},
    {0x437, "EOS 90D"}, {0x450, "EOS R3"}, {0x453, "EOS R6"}, {0x464, "EOS R7"},
    {0x465, "EOS R10"}, {0x468, "EOS M50 Mark II / Kiss M2"}, {0x480, "EOS R50"},
    {0x481, "EOS R6 Mark II"}, {0x487, "EOS R8"}, {0x495, "EOS R1"}, {0x496, "EOS R5 Mark II"},
    {0x498, "EOS R100"},
};

// Linear lookup: 0x80000250 gives "EOS 7D". Any word without the 0x80000000 offset, or with an
// unlisted key, gives an empty view.
std::string_view canon_model_id(std::uint32_t id) {
  for (const auto& [k, name] : kModels)
    if (0x80000000u + k == id) return name;
  return {};
}

}  // namespace

// The description copies the name, both group names are the same string, the third group part is
// "Image", the id is the name as text, and every tag gets priority 5.
Tag mktag(std::string_view group, std::string_view name, Value raw, std::string print) {
  Tag t;
  t.name = std::string(name);
  t.description = t.name;
  t.group = TagGroup{std::string(group), std::string(group), "Image"};
  t.print_value = std::move(print);
  t.id = TagId::text(t.name);
  t.raw_value = std::move(raw);
  t.priority = 5;
  return t;
}

std::string tone_curve_print_u16(const std::vector<std::uint16_t>& values) {
  return curve_print(values);
}

Codes white_balance_names() { return kWb; }
Codes raw_color_adj_names() { return kRawColorAdj; }
Codes tone_curve_property_names() { return kToneCurveProperty; }
Codes work_color_space_names() { return kColorSpace; }

// Seven fixed places are formed, then trailing zeros are trimmed, then a trailing dot. For
// example, 1.5000000 becomes "1.5", and 100.0000000 becomes "100." and then "100"; the zeros of
// the whole part survive because the dot stops the first loop.
std::string seven_decimals_trimmed(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  std::string s = fixed(x, 7);
  while (!s.empty() && s.back() == '0') s.pop_back();
  while (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

Result<std::vector<Tag>> read_vrd(std::span<const std::uint8_t> data) {
  // The file must be more than 91 bytes and begin with the 20-byte signature, including its NUL.
  if (data.size() <= 91) return Error::invalid_data("VRD file too small");
  if (!has_bytes_at(data, 0, "CANON OPTIONAL DATA\0"sv)) return Error::invalid_data("not a VRD file");
  std::vector<Tag> out;
  // Records are read from offset 28 up to 64 bytes before the end; the last 64 bytes are never
  // parsed as records.
  const std::uint64_t limit = data.size() - 64;
  // Each record is a big-endian id, a big-endian payload length n, then n bytes. A record that
  // overruns the limit stops the walk.
  for (std::uint64_t p = 28; p + 8 <= limit;) {
    const std::uint64_t n = be32(data, p + 4);
    const std::uint64_t end = p + 8 + n;
    if (end > limit) break;
    const std::uint32_t id = be32(data, p);
    // Edit record: its payload starts with a big-endian length l, followed by the 626-byte
    // version-1 data, a big-endian stamp length m at d + 626, m stamp bytes, and then the
    // version-2 data up to l.
    if (id == 0xFFFF00F4 && n >= 4) {
      const std::uint64_t l = be32(data, p + 8);
      const std::uint64_t d = p + 12;
      // Both checks are needed: l + 4 <= n keeps the inner block within the record, and l >= 626
      // guarantees the full version-1 record.
      if (l + 4 <= n && l >= 626) {
        parse_vrd_ver1(data.subspan(d, 626), out);
        if (l >= 630) {
          const std::uint64_t m = be32(data, d + 626);
          // For example, l = 700 and m = 20 put the stamp bytes at d + 630..649 and give version 2
          // the remaining 50 bytes.
          if (630 + m <= l) {
            if (m >= 4) {
              // The stamp count is read little-endian, unlike the big-endian record framing around
              // it.
              const std::uint32_t stamps = get_u32le(data, d + 630).value_or(0);
              push(out, kVrd, "StampToolCount", Value::u32(stamps), std::to_string(stamps));
            }
            if (l > 630 + m) parse_vrd_ver2(data.subspan(d + 630 + m, l - 630 - m), out);
          }
        }
      }
    } else if (id == 0xFFFF00F7 && n >= 8) {
      const std::uint64_t h = be32(data, p + 8);
      if (h >= 32 && p + 12 + h <= end) {
        const ByteSpan dr4 = data.subspan(p + 12, h);
        // Unlike read_dr4, there is no check that the whole directory fits; process_dr4_entries
        // stops at the first entry that does not.
        process_dr4_entries(dr4, le32(dr4, 28), out);
      }
    }
    // Unknown record ids are skipped by their length, and so are known ones whose checks failed.
    p = end;
  }
  return out;
}

Result<std::vector<Tag>> read_dr4(std::span<const std::uint8_t> data) {
  if (data.size() < 32) return Error::invalid_data("DR4 file too small");
  // The header must start with "IIII", byte 4 must be 4 or 5, and bytes 5..7 must match the given
  // bytes.
  if (!has_bytes_at(data, 0, "IIII"sv) || (data[4] != 4 && data[4] != 5) ||
      !has_bytes_at(data, 5, "\0\x04\0"sv))
    return Error::invalid_data("not a DR4 file");
  std::vector<Tag> out;
  // The camera model word at byte 12 is always the first tag; an unknown model prints as hex, such
  // as "0x123".
  const std::uint32_t model = le32(data, 12);
  std::string name(canon_model_id(model));
  if (name.empty()) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", model);
    name = buf;
  }
  push(out, kDr4, "DR4CameraModel", Value::u32(model), std::move(name));
  const std::uint32_t count = le32(data, 28);
  // The whole directory must fit, or the file is rejected. Widening count to 64 bits keeps 28 *
  // count from overflowing.
  if (data.size() < 36 + 28 * std::uint64_t(count)) return Error::invalid_data("DR4 directory truncated");
  process_dr4_entries(data, count, out);
  return out;
}

}  // namespace metaweft::formats::canon_vrd
