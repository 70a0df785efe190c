// Canon VRD recipe data behind a JPEG's end of image: the version-1 record of each edit block
// as text tags. Its print rules are the JPEG reader's own; values outside a lookup table drop
// their tag.

#include "formats/jpeg_canon_vrd.hpp"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/read_budget.hpp"
#include "formats/canon_vrd.hpp"
#include "metadata/makernotes_canon_fields.hpp"

namespace metaweft::formats::jpeg {
namespace {

using metadata::makernotes::canon_fields::Code;
using metadata::makernotes::canon_fields::code_text;
using metadata::makernotes::canon_fields::fixed;

// Charges the read budget for the tag plus twice the text, which is stored both as print and as
// raw value; when the budget refuses, the tag is dropped without error.
void push(std::vector<Tag>& out, std::string_view name, std::string text) {
  if (!read_budget::charge_text(sizeof(Tag) + 2 * text.size())) return;
  Tag t;
  t.name = std::string(name);
  t.description = t.name;
  t.group = TagGroup{"CanonVRD", "CanonVRD", "Image"};
  t.id = TagId::text(t.name);
  t.print_value = text;
  t.raw_value = Value::string(std::move(text));
  out.push_back(std::move(t));
}

// Big-endian reads that give 0 instead of failing when the field runs past the span.
std::uint16_t be16(ByteSpan b, std::uint64_t at) { return get_u16be(b, at).value_or(0); }
std::uint32_t be32(ByteSpan b, std::uint64_t at) { return get_u32be(b, at).value_or(0); }

// 123 -> 1.2.3, 1203 -> 12.0.3; two digits or fewer stay as they are.
std::string version_text(std::uint16_t v) {
  std::string s = std::to_string(v);
  if (s.size() > 2) s = s.substr(0, s.size() - 2) + "." + s[s.size() - 2] + "." + s.back();
  return s;
}

// Four consecutive big-endian 16-bit values at at, at+2, at+4 and at+6, separated by single
// spaces.
std::string four(ByteSpan r, std::uint64_t at) {
  std::string s;
  for (std::uint64_t i = 0; i < 4; ++i) s += (i ? " " : "") + std::to_string(be16(r, at + 2 * i));
  return s;
}

// A point count of 2 to 10 and that many (x, y) pairs; any other count: empty.
std::string curve_text(ByteSpan r, std::uint64_t at) {
  // Pair i has x at at+2+4i and y at at+4+4i, so ten pairs end at at+42, where the limits that
  // parse_vrd1 reads begin.
  const std::uint16_t count = be16(r, at);
  if (count < 2 || count > 10) return {};
  std::string s;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (i) s += ' ';
    s += "(" + std::to_string(be16(r, at + 2 + 4 * i)) + "," + std::to_string(be16(r, at + 4 + 4 * i)) + ")";
  }
  return s;
}

// Whole values under ten million print as integers (1200.0 gives "1200"); fractions and larger
// values go through seven_decimals_trimmed.
std::string crop_number(float f) {
  const double x = f;
  if (x == std::trunc(x) && std::fabs(x) < 10000000.0)
    return std::to_string(static_cast<std::int64_t>(x));
  return canon_vrd::seven_decimals_trimmed(x);
}

// The field is read as a signed 16-bit value, so a stored 0xFFFF reaches the -1 entry.
constexpr Code kAspect[] = {{-1, "Custom"}, {0, "Free"}, {1, "3:2"}, {2, "2:3"}, {3, "4:3"},
                            {4, "3:4"}, {5, "A-size Landscape"}, {6, "A-size Portrait"},
                            {7, "Letter-size Landscape"}, {8, "Letter-size Portrait"},
                            {9, "4:5"}, {10, "5:4"}, {11, "1:1"}, {12, "Circle"}};
// A lookup field: its text, or no tag at all.
void coded(std::vector<Tag>& out, std::string_view name, std::span<const Code> codes,
           std::int64_t v) {
  if (const std::string_view t = code_text(codes, v); !t.empty()) push(out, name, std::string(t));
}

// Start offsets of the five curve blocks, 58 bytes apart; each has its points at +0 and its four
// limits at +42.
constexpr std::uint16_t kCurves[] = {294, 352, 410, 468, 526};
constexpr std::string_view kCurveNames[] = {"Luminance", "Red", "Green", "Blue", "RGB"};

}  // namespace

// All offsets are from the record start; the 626-byte minimum puts every fixed field, the last at
// 624-625, inside the span, which the direct r[...] reads rely on.
std::vector<Tag> parse_vrd1(ByteSpan r) {
  std::vector<Tag> out;
  if (r.size() < 626) return out;
  const auto u16 = [&](std::uint64_t at) { return std::to_string(be16(r, at)); };
  const auto i32 = [&](std::uint64_t at) { return std::to_string(static_cast<std::int32_t>(be32(r, at))); };
  const auto yes_no = [&](std::uint64_t at) { return std::string(be16(r, at) ? "Yes" : "No"); };
  push(out, "VRDVersion", version_text(be16(r, 2)));
  push(out, "WBAdjRGGBLevels", four(r, 6));
  coded(out, "WhiteBalanceAdj", canon_vrd::white_balance_names(), be16(r, 24));
  push(out, "WBAdjColorTemp", u16(26));
  push(out, "WBFineTuneActive", yes_no(36));
  push(out, "WBFineTuneSaturation", u16(40));
  push(out, "WBFineTuneTone", u16(44));
  coded(out, "RawColorAdj", canon_vrd::raw_color_adj_names(), be16(r, 46));
  push(out, "RawCustomSaturation", i32(48));
  push(out, "RawCustomTone", i32(52));
  // Stored signed and scaled by 6000: a stored 3000 gives 0.5 before formatting to two decimals.
  push(out, "RawBrightnessAdj", fixed(static_cast<std::int32_t>(be32(r, 56)) / 6000.0, 2));
  coded(out, "ToneCurveProperty", canon_vrd::tone_curve_property_names(), be16(r, 60));
  push(out, "DynamicRangeMin", u16(122));
  push(out, "DynamicRangeMax", u16(124));
  push(out, "ToneCurveActive", yes_no(272));
  push(out, "ToneCurveMode", r[275] == 0 ? "RGB" : "Luminance");
  push(out, "BrightnessAdj", std::to_string(static_cast<std::int8_t>(r[276])));
  push(out, "ContrastAdj", std::to_string(static_cast<std::int8_t>(r[277])));
  push(out, "SaturationAdj", std::to_string(static_cast<std::int16_t>(be16(r, 278))));
  push(out, "ColorToneAdj", i32(286));
  for (std::size_t c = 0; c < std::size(kCurves); ++c) {
    const std::string name(kCurveNames[c]);
    // A point count outside 2-10 still yields a CurvePoints tag, with empty text.
    push(out, name + "CurvePoints", curve_text(r, kCurves[c]));
    push(out, name + "CurveLimits", four(r, kCurves[c] + 42));
    // The interpolation byte is emitted right after the luminance curve's tags, keeping the tag
    // order.
    if (c == 0) push(out, "ToneCurveInterpolation", r[345] == 0 ? "Curve" : "Straight");
  }
  push(out, "CropActive", yes_no(580));
  push(out, "CropWidth", u16(586));
  push(out, "CropHeight", u16(588));
  push(out, "SharpnessAdj", u16(602));
  coded(out, "CropAspectRatio", kAspect, static_cast<std::int16_t>(be16(r, 608)));
  // Each field is a 32-bit big-endian float; memcpy reinterprets its bits as a float.
  for (const auto& [at, name] : {std::pair<std::uint64_t, std::string_view>{610, "ConstrainedCropWidth"},
                                 {614, "ConstrainedCropHeight"}}) {
    const std::uint32_t bits = be32(r, at);
    float f;
    std::memcpy(&f, &bits, 4);
    push(out, name, crop_number(f));
  }
  // Zero prints as "Clear", any other value as its number.
  push(out, "CheckMark", be16(r, 618) == 0 ? "Clear" : u16(618));
  coded(out, "WorkColorSpace", canon_vrd::work_color_space_names(), be16(r, 624));
  return out;
}

// Blocks start at offset 28, each an 8-byte header (32-bit tag, 32-bit length) and its data; the
// walk stops once a block would reach the last 64 bytes. An edit block (0xFFFF00F4) whose first
// word, the record length, is at least 626 and fits in the block gives one record, of which only
// the first 626 bytes are read.
std::vector<Tag> parse_canon_vrd(ByteSpan data) {
  std::vector<Tag> out;
  // 28 header bytes, one 8-byte block header and the 64-byte tail add up to 100.
  if (data.size() < 100) return out;
  const std::uint64_t limit = data.size() - 64;
  for (std::uint64_t p = 28; p + 8 <= limit;) {
    const std::uint64_t b = be32(data, p + 4);
    const std::uint64_t q = p + 8 + b;
    if (q > limit) break;
    if (be32(data, p) == 0xFFFF00F4 && b > 3) {
      const std::uint64_t r = be32(data, p + 8);
      if (r >= 626 && r + 4 <= b)
        for (Tag& t : parse_vrd1(data.subspan(p + 12, 626))) out.push_back(std::move(t));
    }
    p = q;
  }
  return out;
}

}  // namespace metaweft::formats::jpeg
