/*
 * Picks which sub-table layout applies to a maker-note record and reports the choice as text tags,
 * all built by mk in group MakerNotes/<module>/Camera. Each dispatch function reads a
 * SubTableContext: its record count, its camera model or its leading data bytes. Sony and Canon
 * choose by count, first byte or model string. Nikon ShotInfo and LensData choose by the first
 * four bytes read as a version string. The Nikon AF and lens functions also decode fields at fixed
 * byte offsets. Every dispatch function except the AFInfo2 one returns an empty vector when
 * nothing matches.
 */
#include "tags/sub_tables_generated.hpp"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"

namespace metaweft::tags::sub_tables_generated {
namespace {

// Wraps a single mk tag in a vector, the shape the dispatch functions return.
std::vector<Tag> one(std::string_view module, std::string_view name, std::string_view value) {
  std::vector<Tag> out;
  out.push_back(mk(module, name, value));
  return out;
}

bool contains(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}

// The record's first four bytes as text, when it has them and they are valid UTF-8.
std::optional<std::string> version_text(std::span<const std::uint8_t> data) {
  // Records shorter than four bytes have no version, so ShotInfo and LensData emit nothing for
  // them.
  if (data.size() < 4) return std::nullopt;
  const auto head = data.first(4);
  if (!encoding::is_valid_utf8(head)) return std::nullopt;
  return std::string(head.begin(), head.end());
}

// Formats x with the given number of decimals and appends suffix; e.g. fixed(2.5198, 1) gives
// "2.5" and fixed(1.0, 2, " m") gives "1.00 m". snprintf truncates any result longer than 63
// characters.
std::string fixed(double x, int decimals, const char* suffix = "") {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f%s", decimals, x, suffix);
  return buf;
}

struct ModelRule {
  bool whole;  // the whole model equals `text`; else the model begins with it
  std::string_view text;
  // Layout name emitted as EncryptedVariant when this rule matches.
  std::string_view variant;
};

// Tried in order; the first match decides, so the specific models precede their families.
constexpr ModelRule kTag2010Rules[] = {
    {true, "NEX-5N", "Tag2010a"},     {false, "NEX-7", "Tag2010b"},
    {true, "Lunar", "Tag2010b"},      {false, "SLT-A65", "Tag2010b"},
    {false, "SLT-A77", "Tag2010b"},   {false, "NEX-VG20", "Tag2010b"},
    {false, "SLT-A37", "Tag2010c"},   {false, "SLT-A57", "Tag2010c"},
    {true, "NEX-F3", "Tag2010c"},     {false, "DSC-HX", "Tag2010d"},
    {false, "DSC-TX", "Tag2010d"},    {false, "DSC-WX", "Tag2010d"},
    {false, "SLT-A99", "Tag2010e"},   {false, "SLT-A58", "Tag2010e"},
    {false, "ILCE-3", "Tag2010e"},    {false, "NEX-", "Tag2010e"},
    {false, "DSC-RX1", "Tag2010e"},   {true, "Stellar", "Tag2010e"},
    {true, "HV", "Tag2010e"},         {false, "DSC-QX1", "Tag2010f"},
    {false, "ILCE-7", "Tag2010g"},    {false, "ILCE-5", "Tag2010g"},
    {false, "ILCE-6000", "Tag2010g"}, {false, "ILCA-", "Tag2010g"},
    {false, "ILCE-63", "Tag2010h"},   {false, "ILCE-65", "Tag2010h"},
    {false, "ILCE-", "Tag2010i"},     {false, "ZV-", "Tag2010i"},
};

// The version must match exactly. A nonzero count narrows the match further to one record size.
struct ShotInfoRule {
  std::string_view version;
  std::uint64_t count;  // 0: any count
  std::string_view variant;
};

// Searched first to last. A version whose entries all carry nonzero counts, such as "0210",
// matches only at those exact counts.
constexpr ShotInfoRule kShotInfoRules[] = {
    {"0208", 0, "ShotInfoD80"},      {"0209", 0, "ShotInfoD40"},
    {"0210", 5291, "ShotInfoD300a"}, {"0210", 5303, "ShotInfoD300b"},
    {"0210", 5399, "ShotInfoD3a"},   {"0210", 5408, "ShotInfoD3b"},
    {"0210", 5412, "ShotInfoD3b"},   {"0212", 5312, "ShotInfoD700"},
    {"0213", 0, "ShotInfoD90"},      {"0214", 5409, "ShotInfoD3X"},
    {"0215", 6745, "ShotInfoD5000"}, {"0216", 5311, "ShotInfoD300S"},
    {"0218", 5356, "ShotInfoD3S"},   {"0218", 5388, "ShotInfoD3S"},
    {"0220", 0, "ShotInfoD7000"},    {"0221", 8902, "ShotInfoD5100"},
    {"0222", 0, "ShotInfoD800"},     {"0223", 0, "ShotInfoD4"},
    {"0226", 11587, "ShotInfoD5200"}, {"0231", 0, "ShotInfoD4S"},
    {"0232", 0, "ShotInfoD610"},     {"0233", 0, "ShotInfoD810"},
    {"0242", 0, "ShotInfoD7500"},    {"0243", 0, "ShotInfoD850"},
    {"0245", 0, "ShotInfoD780"},     {"0246", 0, "ShotInfoD6"},
    {"0805", 0, "ShotInfoZ9"},       {"0806", 0, "ShotInfoZ8"},
};

// E.g. version "0210" with count 5303 gives ShotInfoD300b. With count 5300 no row matches, and
// "0210" has neither fallback prefix, so the result is empty. An unlisted "0807" falls back to
// ShotInfoZ7II.
std::optional<std::string_view> shot_info_variant(std::string_view version, std::uint64_t count) {
  for (const ShotInfoRule& r : kShotInfoRules)
    if (r.version == version && (r.count == 0 || r.count == count)) return r.variant;
  if (version.starts_with("080")) return "ShotInfoZ7II";
  if (version.starts_with("081")) return "ShotInfoZ6III";
  return std::nullopt;
}

// Case-sensitive substring tests, where the first hit wins, so order matters when one name
// contains another. "REBEL XSi" is caught by the 450D test before the 1000D test's "REBEL XS"
// could match. "EOS 5D Mark III" fails the 5D Mark II test because it also contains "Mark III",
// and so reaches CameraInfo5DmkIII.
std::optional<std::string_view> canon_camera_info_variant(std::string_view m) {
  auto has = [m](std::string_view part) { return contains(m, part); };
  if (has("1DS")) return "CameraInfo1D";
  if (has("1D") && !has("Mark") && !has("1DX")) return "CameraInfo1D";
  if (has("1D") && has("Mark II") && !has("Mark III") && !has("Mark IV") && !has("II N"))
    return "CameraInfo1DmkII";
  if (has("1D") && has("Mark II N")) return "CameraInfo1DmkIIN";
  if (has("1D") && has("Mark III")) return "CameraInfo1DmkIII";
  if (has("1D Mark IV")) return "CameraInfo1DmkIV";
  if (has("1D X")) return "CameraInfo1DX";
  if (has("5D") && !has("Mark")) return "CameraInfo5D";
  if (has("5D Mark II") && !has("Mark III")) return "CameraInfo5DmkII";
  if (has("5D Mark III")) return "CameraInfo5DmkIII";
  if (has("6D") && !has("Mark")) return "CameraInfo6D";
  if (has("7D") && !has("Mark")) return "CameraInfo7D";
  if (has("40D")) return "CameraInfo40D";
  if (has("50D")) return "CameraInfo50D";
  if (has("60D")) return "CameraInfo60D";
  if (has("70D")) return "CameraInfo70D";
  if (has("80D")) return "CameraInfo80D";
  if (has("REBEL XSi") || has("Kiss X2")) return "CameraInfo450D";
  if (has("500D") || has("REBEL T1i") || has("Kiss X3")) return "CameraInfo500D";
  if (has("REBEL T2i") || has("Kiss X4")) return "CameraInfo550D";
  if (has("600D") || has("REBEL T3i") || has("Kiss X5")) return "CameraInfo600D";
  if (has("REBEL T4i") || has("Kiss X6i") || has("700D") || has("REBEL T5i") || has("Kiss X7i"))
    return "CameraInfo650D";
  if (has("Rebel T6i") || has("Kiss X8i")) return "CameraInfo750D";
  if (has("1000D") || has("REBEL XS") || has("Kiss F")) return "CameraInfo1000D";
  if (has("1100D") || has("REBEL T3") || has("Kiss X50")) return "CameraInfo600D";
  if (has("EOS R5") || has("EOS R6")) return "CameraInfoR6";
  return std::nullopt;
}

// Unlisted codes (7, 9, 11, 13, anything above 14) give no text, and the caller then omits
// AFAreaMode.
std::optional<std::string_view> af_area_mode_text(std::uint8_t b) {
  switch (b) {
    case 0: return "Single Area";
    case 1: return "Dynamic Area";
    case 2: return "Dynamic Area (closest)";
    case 3: return "Group Dynamic";
    case 4: return "Dynamic Area (9 points)";
    case 5: return "Dynamic Area (21 points)";
    case 6: return "Dynamic Area (51 points)";
    case 8: return "Auto-area";
    case 10: return "Dynamic Area (pinpoint)";
    case 12: return "Wide (S)";
    case 14: return "Wide (L)";
    default: return std::nullopt;
  }
}

// Bytes 0 to 7 index the table; any larger value reads as plain "On".
std::string_view phase_detect_af_text(std::uint8_t b) {
  constexpr std::string_view kTexts[] = {"Off",           "On (51-point)", "On (11-point)",
                                         "On (39-point)", "On (73-point)", "On (5-point)",
                                         "On (105-point)", "On (153-point)"};
  return b < std::size(kTexts) ? kTexts[b] : "On";
}

// A byte that get_u8 does not return reads as 0.
std::uint8_t byte_at(std::span<const std::uint8_t> d, std::size_t pos) {
  return get_u8(d, pos).value_or(0);
}

// Two raised to the byte over 24; e.g. 48 gives 4.0, 24 gives about 1.41, and 0 gives 1.0.
double aperture(std::uint8_t b) { return std::pow(2.0, b / 24.0); }

}  // namespace

// Builds a text-valued tag at priority 0. The name doubles as description and text id, and value
// is both the printed and the raw string.
Tag mk(std::string_view module, std::string_view name, std::string_view value) {
  Tag t;
  t.name = std::string(name);
  t.description = t.name;
  t.group = TagGroup{"MakerNotes", std::string(module), "Camera"};
  t.print_value = std::string(value);
  t.id = TagId::text(t.name);
  t.raw_value = Value::string(std::string(value));
  t.priority = 0;
  return t;
}

// Chosen by record count alone; e.g. 1536 or 2048 entries mean CameraSettings3, and unlisted
// counts yield no tag.
std::vector<Tag> dispatch_sony_camera_settings(const SubTableContext& ctx) {
  switch (ctx.count) {
    case 280:
    case 364: return one("Sony", "CameraSettingsVariant", "CameraSettings");
    case 332: return one("Sony", "CameraSettingsVariant", "CameraSettings2");
    case 1536:
    case 2048: return one("Sony", "CameraSettingsVariant", "CameraSettings3");
    default: return {};
  }
}

std::vector<Tag> dispatch_sony_tag2010(const SubTableContext& ctx) {
  for (const ModelRule& r : kTag2010Rules) {
    // E.g. model "NEX-5N" hits the whole-model rule and gives Tag2010a. "NEX-5R" fails that rule
    // and later matches the "NEX-" prefix, giving Tag2010e.
    const bool hit = r.whole ? ctx.model == r.text : ctx.model.starts_with(r.text);
    if (hit) return one("Sony", "EncryptedVariant", r.variant);
  }
  return {};
}

std::vector<Tag> dispatch_sony_tag9400(const SubTableContext& ctx) {
  // Only the first data byte matters; an empty record or an unlisted byte yields no tag.
  const auto first = get_u8(ctx.data, 0);
  if (!first) return {};
  switch (*first) {
    case 0x07:
    case 0x09:
    case 0x0A: return one("Sony", "EncryptedVariant", "Tag9400a");
    case 0x0C: return one("Sony", "EncryptedVariant", "Tag9400b");
    case 0x23:
    case 0x24:
    case 0x26:
    case 0x28:
    case 0x31:
    case 0x32:
    case 0x33:
    case 0x41: return one("Sony", "EncryptedVariant", "Tag9400c");
    default: return {};
  }
}

// Emits both the version text and the layout name, or nothing when either cannot be found.
std::vector<Tag> dispatch_nikon_shot_info(const SubTableContext& ctx) {
  const auto version = version_text(ctx.data);
  if (!version) return {};
  const auto variant = shot_info_variant(*version, ctx.count);
  if (!variant) return {};
  std::vector<Tag> out;
  out.push_back(mk("Nikon", "ShotInfoVersion", *version));
  out.push_back(mk("Nikon", "ShotInfoVariant", *variant));
  return out;
}

std::vector<Tag> dispatch_canon_camera_info(const SubTableContext& ctx) {
  const auto variant = canon_camera_info_variant(ctx.model);
  if (!variant) return {};
  return one("Canon", "CameraInfoVariant", *variant);
}

std::vector<Tag> dispatch_nikon_af_info2(const SubTableContext& ctx) {
  std::vector<Tag> out;
  // The version tag is always emitted, with empty text when the first four bytes are missing or
  // not valid UTF-8.
  out.push_back(mk("Nikon", "AFInfo2Version", version_text(ctx.data).value_or("")));
  // Bytes 4 to 6 are decoded only for records of at least eight bytes.
  if (ctx.data.size() <= 7) return out;
  const std::uint8_t contrast = byte_at(ctx.data, 4), area = byte_at(ctx.data, 5),
                     phase = byte_at(ctx.data, 6);
  // Any nonzero contrast byte counts as On.
  out.push_back(mk("Nikon", "ContrastDetectAF", contrast == 0 ? "Off" : "On"));
  if (const auto text = af_area_mode_text(area)) out.push_back(mk("Nikon", "AFAreaMode", *text));
  out.push_back(mk("Nikon", "PhaseDetectAF", phase_detect_af_text(phase)));
  return out;
}

std::vector<Tag> dispatch_nikon_lens_data(const SubTableContext& ctx) {
  const auto version = version_text(ctx.data);
  if (!version) return {};
  // Only versions 0100 and 0101 have their fields decoded. Versions starting 020, 040 or 080
  // report just LensDataVersion, and any other version gives nothing.
  const bool decoded = *version == "0100" || *version == "0101";
  if (!decoded && !version->starts_with("020") && !version->starts_with("040") &&
      !version->starts_with("080"))
    return {};
  std::vector<Tag> out;
  out.push_back(mk("Nikon", "LensDataVersion", *version));
  // Decoding also needs at least 13 bytes; shorter records stop after the version tag.
  if (!decoded || ctx.data.size() <= 12) return out;
  std::uint8_t d[18] = {};  // bytes past the record's end stay 0 and are never reported
  for (std::size_t i = 0; i < std::size(d); ++i) d[i] = byte_at(ctx.data, i);

  // With skip_zero set, a field whose source byte is 0 is left out.
  auto add = [&out](std::string_view name, std::uint8_t b, std::string text, bool skip_zero) {
    if (skip_zero && b == 0) return;
    out.push_back(mk("Nikon", name, text));
  };
  add("ExitPupilPosition", d[4], std::to_string(d[4]), true);
  add("AFAperture", d[5], fixed(aperture(d[5]), 1), true);
  // Exit pupil as 2048 divided by the byte, computed only for a nonzero byte; e.g. 64 gives
  // "32.0".
  if (d[4] != 0) add("ExitPupilPosition", d[4], fixed(2048.0 / d[4], 1), true);
  add("AFAperture", d[5], fixed(aperture(d[5]), 1), true);
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(d[8]));
  // FocusPosition is kept even when zero and is printed as two uppercase hex digits, e.g. "0x0A".
  add("FocusPosition", d[8], hex, false);
  // 0.01 times 10 to the byte over 40, in metres; e.g. byte 80 gives 0.01 * 100 = "1.00 m".
  add("FocusDistance", d[9], fixed(0.01 * std::pow(10.0, d[9] / 40.0), 2, " m"), true);
  // MCUVersion is always added, with an integer raw value in place of the string that mk sets.
  Tag mcu = mk("Nikon", "MCUVersion", std::to_string(d[10]));
  mcu.raw_value = Value::i32(d[10]);
  out.push_back(std::move(mcu));
  add("LensIDNumber", d[11], std::to_string(d[11]), false);

  // Each further field needs the record to reach its byte; the first that does not ends the list.
  struct Tail {
    std::string_view name;
    std::size_t pos;
    double scale;
  };
  // Focal lengths scale the aperture curve by 5; e.g. byte 48 gives 5 * 4.0 = "20.0".
  constexpr Tail kTail[] = {{"MinFocalLength", 13, 5.0},
                            {"MaxFocalLength", 14, 5.0},
                            {"MaxApertureAtMinFocal", 15, 1.0},
                            {"MaxApertureAtMaxFocal", 16, 1.0},
                            {"EffectiveMaxAperture", 17, 1.0}};
  for (const Tail& t : kTail) {
    // E.g. a 15-byte record reports both focal lengths, then stops at byte 15.
    if (ctx.data.size() <= t.pos) break;
    add(t.name, d[t.pos], fixed(t.scale * aperture(d[t.pos]), 1), true);
  }
  return out;
}

}  // namespace metaweft::tags::sub_tables_generated
