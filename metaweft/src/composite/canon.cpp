// Canon camera composites.

#include <cmath>
#include <cstdio>

#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/text_number.hpp"
#include "composite/common.hpp"

namespace metaweft::composite {

using formats::misc::parse_i64_decimal;
using formats::misc::parse_u64_decimal;
using text_number::fixed;
using text_number::parse_f64;

namespace {

// FlashBits as a flag word; absent when its raw value is not a number.
std::optional<std::uint64_t> flag_word(const TagView& in) {
  // An integer code is used as is. Other numbers are clamped: NaN, zero and negatives give 0, and
  // values at or past 2^64 saturate, because casting them would be undefined.
  const Tag* t = in.find("FlashBits");
  if (!t) return std::nullopt;
  if (auto c = int_code(t->raw_value)) return *c;
  auto x = single_number(t->raw_value);
  if (!x) return std::nullopt;
  if (!(*x > 0)) return 0;
  if (*x >= 18446744073709551615.0) return UINT64_MAX;
  return static_cast<std::uint64_t>(*x);
}

// Decimal with leading zeros to at least `width` digits, a minus sign in front of them.
std::string padded(std::int64_t v, std::size_t width) {
  // Negating in unsigned arithmetic keeps INT64_MIN representable. Example: padded(-5, 3) gives
  // "-005".
  const std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  std::string digits = std::to_string(mag);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return (v < 0 ? "-" : "") + digits;
}

// Directory and file indexes are read from their trimmed print values. Directory 100 with file 23
// gives raw "1000023" and print "100-0023". A file index of 10000 rolls over to the next
// directory's first file, so 100 with 10000 gives "101-0001".
std::optional<Tag> file_number(const TagView& in) {
  const Tag* dir = in.find("DirectoryIndex");
  const Tag* file = in.find("FileIndex");
  if (!dir || !file) return std::nullopt;
  auto d = parse_i64_decimal(encoding::trim_whitespace(dir->print_value));
  auto f = parse_i64_decimal(encoding::trim_whitespace(file->print_value));
  if (!d || !f) return std::nullopt;
  // The pair is rejected when the directory is not positive and the file index is below 1.
  if (*d <= 0 && *f < 1) return std::nullopt;
  std::int64_t di = *d, fi = *f;
  if (fi == 10000) {
    if (di < INT64_MAX) ++di;
    fi = 1;
  }
  std::string raw = padded(di, 3) + padded(fi, 4);
  std::string print = raw;
  print.insert(print.size() - 4, "-");
  Tag t = mk_composite_raw("FileNumber", "File Number", Value::string(raw), print);
  t.group.family2 = "Image";
  return t;
}

// Built only when no ISO tag exists. A numeric CameraISO print value wins; otherwise
// BaseISO·AutoISO/100 is used, so 100 and 200 give "200".
std::optional<Tag> iso(const TagView& in) {
  if (present(in, "ISO")) return std::nullopt;
  std::optional<double> value;
  if (const Tag* cam = in.find("CameraISO")) {
    auto x = parse_f64(encoding::trim_whitespace(cam->print_value));
    if (x && *x > 0) value = x;
  }
  if (!value) {
    auto base = find_tag_f64(in, "BaseISO");
    auto autoiso = find_tag_f64(in, "AutoISO");
    if (base && autoiso && *base > 0 && *autoiso > 0) value = *base * *autoiso / 100;
  }
  if (!value) return std::nullopt;
  return mk_text("ISO", "ISO", fixed(*value, 0));
}

// Built only when WB_RGGBLevels is absent. WB_RGGBLevelsAsShot is preferred. Otherwise the
// WhiteBalance code 1–9 picks the table entry, and code 0, any larger code or a non-integer raw
// value falls back to WB_RGGBLevelsAuto.
std::optional<Tag> wb_levels(const TagView& in) {
  if (present(in, "WB_RGGBLevels")) return std::nullopt;
  const Tag* wb = in.find("WhiteBalance");
  if (!wb) return std::nullopt;
  const std::uint32_t light = int_code(wb->raw_value).value_or(0);
  static constexpr const char* kByLight[] = {
      nullptr,
      "WB_RGGBLevelsDaylight",
      "WB_RGGBLevelsCloudy",
      "WB_RGGBLevelsTungsten",
      "WB_RGGBLevelsFluorescent",
      "WB_RGGBLevelsFlash",
      "WB_RGGBLevelsCustom",
      "WB_RGGBLevelsAuto",
      "WB_RGGBLevelsShade",
      "WB_RGGBLevelsKelvin",
  };
  const Tag* source = in.find("WB_RGGBLevelsAsShot");
  if (!source) {
    const char* name = light >= 1 && light <= 9 ? kByLight[light] : "WB_RGGBLevelsAuto";
    source = in.find(name);
  }
  if (!source || source->print_value.empty()) return std::nullopt;
  return mk_text("WB_RGGBLevels", "WB RGGB Levels", source->print_value);
}

}  // namespace

// Appends in a fixed order. The four flash composites are produced only when FlashBits reads as a
// non-zero word.
void compute_canon(const TagView& in, std::vector<Tag>& out) {
  if (const Tag* t = in.find("ContinuousDrive")) out.push_back(mk_text("DriveMode", "Drive Mode", t->print_value));
  if (const Tag* t = in.find("CanonExposureMode"))
    out.push_back(mk_text("ShootingMode", "Shooting Mode", t->print_value));
  if (auto t = file_number(in)) out.push_back(std::move(*t));
  if (auto t = iso(in)) out.push_back(std::move(*t));

  const auto flags = flag_word(in);
  const bool flash = flags && *flags != 0;
  // Flag bit 0x4000 selects "External"; any other non-zero word gives "Built-In Flash".
  if (flash) out.push_back(mk_text("FlashType", "Flash Type", (*flags & 0x4000) ? "External" : "Built-In Flash"));
  if (flash) {
    if (const Tag* mode = in.find("CanonFlashMode")) {
      std::optional<std::uint64_t> m;
      // The raw integer code is preferred; otherwise the print value is parsed as a decimal. Codes
      // 3, 4 and 6 give "On", and anything else, including an unreadable mode, gives "Off".
      if (auto c = int_code(mode->raw_value)) m = *c;
      else m = parse_u64_decimal(mode->print_value);
      const bool on = m && (*m == 3 || *m == 4 || *m == 6);
      out.push_back(mk_text("RedEyeReduction", "Red Eye Reduction", on ? "On" : "Off"));
    }
  }
  if (flash) {
    if (const Tag* fec = in.find("FlashExposureComp"))
      out.push_back(mk_text("ConditionalFEC", "Flash Exposure Compensation", fec->print_value));
  }
  if (flash) {
    const Tag* sync = in.find("ShutterCurtainSync");
    // A missing tag or a non-integer raw value counts as code 0, i.e. "1st-curtain sync".
    const auto code = sync ? int_code(sync->raw_value) : std::nullopt;
    out.push_back(mk_text("ShutterCurtainHack", "Shutter Curtain Sync",
                          code && *code != 0 ? "2nd-curtain sync" : "1st-curtain sync"));
  }
  if (auto t = wb_levels(in)) out.push_back(std::move(*t));
}

}  // namespace metaweft::composite
