// Canon ColorData (0x4001): the layout follows the entry's value count.

#include "metadata/makernotes_canon_color.hpp"

#include <cmath>

#include "metadata/makernotes_canon_fields.hpp"
#include "tags/makernotes.hpp"

namespace metaweft::metadata::makernotes {
namespace {

using Span = std::span<const std::uint8_t>;
using namespace canon_fields;
using tags::makernotes::mk_canon_str;

// One white-balance preset: levels is the first of four RGGB words and temperature the word
// holding its colour temperature; suffix completes both tag names.
struct WbGroup {
  std::string_view suffix;
  std::uint16_t levels;
  std::uint16_t temperature;
};

// Word indices for the 1816/1820/1824-value layout; each temperature sits right after its four
// levels, e.g. AsShot levels 71..74, temperature 75.
constexpr WbGroup kGroups1816[] = {
    {"AsShot", 71, 75},     {"Auto", 76, 80},      {"Measured", 81, 85},
    {"Daylight", 136, 140}, {"Shade", 141, 145},   {"Cloudy", 146, 150},
    {"Tungsten", 151, 155}, {"Fluorescent", 156, 160}, {"Kelvin", 161, 165},
    {"Flash", 166, 170}};
constexpr WbGroup kGroupsLong[] = {
    {"AsShot", 63, 67},    {"Auto", 68, 72},    {"Measured", 73, 77},
    {"Daylight", 83, 87},  {"Shade", 88, 92},   {"Cloudy", 93, 97},
    {"Tungsten", 98, 102}, {"Fluorescent", 103, 107}, {"Kelvin", 108, 112},
    {"Flash", 113, 117}};
constexpr WbGroup kGroups653[] = {
    {"Auto", 24, 28},     {"AsShot", 34, 38},   {"Daylight", 39, 43},
    {"Shade", 44, 48},    {"Cloudy", 49, 53},   {"Tungsten", 54, 58},
    {"Fluorescent", 59, 63}, {"Kelvin", 64, 68}, {"Flash", 69, 73}};
constexpr WbGroup kGroups582[] = {
    {"AsShot", 25, 29},   {"Auto", 30, 34},     {"Daylight", 35, 39},
    {"Shade", 40, 44},    {"Cloudy", 45, 49},   {"Tungsten", 50, 54},
    {"Fluorescent", 55, 59}, {"Flash", 60, 64}, {"Custom1", 65, 69},
    {"Custom2", 70, 74}};

// Version texts for the 1816-family layout; the other layouts use kVersions, and unlisted versions
// print as the signed decimal.
constexpr Code kVersions1816[] = {
    {16, "16 (M50)"}, {17, "17 (R)"}, {18, "18 (RP/250D)"}, {19, "19 (90D/850D/M6mkII/M200)"}};
constexpr Code kVersions[] = {{1, "1 (1DmkIIN/5D/30D/400D)"}, {2, "2 (1DmkIII)"},
                              {3, "3 (40D)"},                {4, "4 (1DSmkIII)"},
                              {5, "5 (450D/1000D)"},         {6, "6 (50D/5DmkII)"},
                              {7, "7 (500D/550D/7D/1DmkIV)"}, {9, "9 (60D/1100D)"}};

// Word access with a fixed byte order; signed_levels affects only levels(), which the 1816 family
// reads signed and the other layouts unsigned.
class Words {
 public:
  Words(Span b, bool be, bool signed_levels) : b_(b), be_(be), signed_(signed_levels) {}
  std::uint16_t at(std::uint64_t i) const { return word(b_, i, be_); }
  std::string list(std::uint64_t first, std::uint64_t n) const {
    return word_list(b_, first, n, be_);
  }
  std::string levels(std::uint64_t first) const { return word_list(b_, first, 4, be_, signed_); }

 private:
  Span b_;
  bool be_;
  bool signed_;
};

void version_tag(const Words& w, Codes texts, std::vector<Tag>& out) {
  out.push_back(mk_canon_str("ColorDataVersion",
                             named(texts, static_cast<std::int16_t>(w.at(0)))));
}

void temperature_tag(const Words& w, const WbGroup& g, std::vector<Tag>& out) {
  if (const std::uint16_t t = w.at(g.temperature); t != 0)
    out.push_back(mk_canon_str("ColorTemp" + std::string(g.suffix), std::to_string(t)));
}

// Makes no count checks; any word lying past the bytes reads as 0 through word().
void group_tags(const Words& w, std::span<const WbGroup> groups, std::vector<Tag>& out) {
  for (const WbGroup& g : groups) {
    out.push_back(mk_canon_str("WB_RGGBLevels" + std::string(g.suffix), w.levels(g.levels)));
    temperature_tag(w, g, out);
  }
}

std::string flash_output(std::int16_t v) {
  // exp(x · ln 2) is 2^x, so the output is 2^((v − 200) / 16) as a percentage: v = 200 gives 100%,
  // v = 216 gives 200%, v = 184 gives 50%.
  if (v > 254) return "Strobe or Misfire";
  return shortest(std::exp(((v - 200) * 0.0625) * 0.6931471805599453) * 100) + "%";
}

std::vector<Tag> layout_1816(const Words& w, std::uint32_t count) {
  std::vector<Tag> out;
  version_tag(w, kVersions1816, out);
  for (const WbGroup& g : kGroups1816) {
    // Levels need words levels..levels+3 below count, e.g. Flash at 166 needs count of at least
    // 170; the temperature needs only its own index below count.
    if (count >= std::uint64_t(g.levels) + 4)
      out.push_back(mk_canon_str("WB_RGGBLevels" + std::string(g.suffix), w.levels(g.levels)));
    if (g.temperature < count) temperature_tag(w, g, out);
  }
  out.push_back(mk_canon_str("PerChannelBlackLevel", w.list(329, 4)));
  if (const std::uint16_t normal = w.at(796); normal != 0)
    out.push_back(mk_canon_str("NormalWhiteLevel", std::to_string(normal)));
  out.push_back(mk_canon_str("SpecularWhiteLevel", std::to_string(w.at(797))));
  out.push_back(mk_canon_str("LinearityUpperMargin", std::to_string(w.at(798))));
  return out;
}

// Used for counts above 673; the plain WB_RGGBLevels repeats the AsShot levels at word 63.
std::vector<Tag> layout_long(const Words& w) {
  std::vector<Tag> out;
  version_tag(w, kVersions, out);
  group_tags(w, kGroupsLong, out);
  out.push_back(mk_canon_str("WB_RGGBLevels", w.levels(63)));
  out.push_back(mk_canon_str("AverageBlackLevel", w.list(231, 4)));
  out.push_back(mk_canon_str("FlashOutput", flash_output(static_cast<std::int16_t>(w.at(619)))));
  const std::uint16_t battery = w.at(620);
  out.push_back(mk_canon_str("FlashBatteryLevel",
                             battery == 0 ? "n/a" : fixed(battery * 5.0 / 186, 2) + "V"));
  std::string rggb;
  // Each of the four values joins two words, low word first: words 640 = 1 and 641 = 2 give 1 + 2
  // · 65536 = 131073.
  for (std::uint64_t k = 0; k < 4; ++k) {
    if (k) rggb += ' ';
    rggb += std::to_string(std::uint32_t(w.at(640 + 2 * k)) |
                           (std::uint32_t(w.at(641 + 2 * k)) << 16));
  }
  out.push_back(mk_canon_str("RawMeasuredRGGB", std::move(rggb)));
  return out;
}

// 653- and 582-value layouts: the groups, then the as-shot levels again.
std::vector<Tag> layout_fixed(const Words& w, std::span<const WbGroup> groups,
                              std::uint16_t as_shot) {
  std::vector<Tag> out;
  version_tag(w, kVersions, out);
  group_tags(w, groups, out);
  out.push_back(mk_canon_str("WB_RGGBLevels", w.levels(as_shot)));
  return out;
}

std::vector<Tag> layout_short(const Words& w, std::uint32_t count) {
  // The as-shot levels move with the record's size: count 200 reads levels 19..22 and temperature
  // 23, count 300 levels 25..28 and temperature 29, and larger unmatched counts use 50..54.
  const std::uint16_t base = count <= 200 ? 19 : count <= 350 ? 25 : 50;
  std::vector<Tag> out;
  version_tag(w, kVersions, out);
  out.push_back(mk_canon_str("WB_RGGBLevelsAsShot", w.levels(base)));
  out.push_back(mk_canon_str("WB_RGGBLevels", w.levels(base)));
  temperature_tag(w, {"AsShot", base, static_cast<std::uint16_t>(base + 4)}, out);
  return out;
}

}  // namespace

std::vector<Tag> decode_canon_color_data(Span bytes, std::uint32_t count, bool big_endian) {
  // Order matters: the exact 1816-family counts are tested before the above-673 branch, which
  // would otherwise take them, and only that family reads levels signed; counts from 50 to 673
  // other than 653 and 582 fall to the short layout.
  if (count < 50) return {};
  if (count == 1816 || count == 1820 || count == 1824)
    return layout_1816(Words(bytes, big_endian, true), count);
  const Words w(bytes, big_endian, false);
  if (count > 673) return layout_long(w);
  if (count == 653) return layout_fixed(w, kGroups653, 34);
  if (count == 582) return layout_fixed(w, kGroups582, 25);
  return layout_short(w, count);
}

}  // namespace metaweft::metadata::makernotes
