// Panasonic scene mode, colour filter pattern and the TIFF assembled from a thumbnail directory.

#include <algorithm>
#include <utility>

#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "composite/common.hpp"

namespace metaweft::composite {

using formats::misc::parse_u64_decimal;
using text_number::contains;
using text_number::split_comma_space;

namespace {

// A scene code's base name, used when no exact scene-and-type pair is listed; codes absent here,
// such as 38 or 40, fall through to the Unknown text.
struct SceneName {
  std::uint32_t scene;
  const char* name;
};
struct PairName {
  std::uint32_t scene;
  std::uint32_t type;
  const char* name;
};

constexpr SceneName kScenes[] = {
    {1, "Normal"}, {2, "Portrait"}, {3, "Scenery"}, {4, "Sports"}, {5, "Night Portrait"},
    {6, "Program"}, {7, "Aperture Priority"}, {8, "Shutter Priority"}, {9, "Macro"}, {10, "Spot"},
    {11, "Manual"}, {12, "Movie Preview"}, {13, "Panning"}, {14, "Simple"}, {15, "Color Effects"},
    {16, "Self Portrait"}, {17, "Economy"}, {18, "Fireworks"}, {19, "Party"}, {20, "Snow"},
    {21, "Night Scenery"}, {22, "Food"}, {23, "Baby"}, {24, "Soft Skin"}, {25, "Candlelight"},
    {26, "Starry Night"}, {27, "High Sensitivity"}, {28, "Panorama Assist"}, {29, "Underwater"},
    {30, "Beach"}, {31, "Aerial Photo"}, {32, "Sunset"}, {33, "Pet"}, {34, "Intelligent ISO"},
    {35, "Clipboard"}, {36, "High Speed Continuous Shooting"}, {37, "Intelligent Auto"},
    {39, "Multi-aspect"}, {41, "Transform"}, {42, "Flash Burst"}, {43, "Pin Hole"},
    {44, "Film Grain"}, {45, "My Color"}, {46, "Photo Frame"}, {48, "Movie"}, {51, "HDR"},
    {52, "Peripheral Defocus"}, {55, "Handheld Night Shot"}, {57, "3D"}, {59, "Creative Control"},
    {60, "Intelligent Auto Plus"}, {62, "Panorama"}, {63, "Glass Through"}, {64, "HDR"},
    {66, "Digital Filter"}, {67, "Clear Portrait"}, {68, "Silky Skin"}, {69, "Backlit Softness"},
    {70, "Clear in Backlight"}, {71, "Relaxing Tone"}, {72, "Sweet Child's Face"},
    {73, "Distinct Scenery"}, {74, "Bright Blue Sky"}, {75, "Romantic Sunset Glow"},
    {76, "Vivid Sunset Glow"}, {77, "Glistening Water"}, {78, "Clear Nightscape"},
    {79, "Cool Night Sky"},
};

// Exact scene-and-type names, searched before kScenes so a listed pair replaces the base name with
// its suffix.
constexpr PairName kPairs[] = {
    {0, 1, "Off"}, {2, 2, "Outdoor Portrait"}, {2, 3, "Indoor Portrait"}, {2, 4, "Creative Portrait"},
    {3, 2, "Nature"}, {3, 3, "Architecture"}, {3, 4, "Creative Scenery"}, {4, 2, "Outdoor Sports"},
    {4, 3, "Indoor Sports"}, {4, 4, "Creative Sports"}, {9, 2, "Flower"}, {9, 3, "Objects"},
    {9, 4, "Creative Macro"}, {18, 1, "High Sensitivity"}, {20, 1, "Fireworks"},
    {21, 2, "Illuminations"}, {21, 4, "Creative Night Scenery"}, {26, 1, "High-speed Burst (shot 1)"},
    {27, 1, "High-speed Burst (shot 2)"}, {29, 1, "Snow"}, {30, 1, "Starry Sky"}, {31, 1, "Beach"},
    {36, 1, "High-speed Burst (shot 3)"}, {39, 1, "Aerial Photo / Underwater / Multi-aspect"},
    {45, 2, "Cinema"}, {45, 7, "Expressive"}, {45, 8, "Retro"}, {45, 9, "Pure"}, {45, 10, "Elegant"},
    {45, 12, "Monochrome"}, {45, 13, "Dynamic Art"}, {45, 14, "Silhouette"}, {51, 2, "HDR Art"},
    {51, 3, "HDR B&W"}, {59, 1, "Expressive"}, {59, 2, "Retro"}, {59, 3, "High Key"}, {59, 4, "Sepia"},
    {59, 5, "High Dynamic"}, {59, 6, "Miniature"}, {59, 9, "Low Key"}, {59, 10, "Toy Effect"},
    {59, 11, "Dynamic Monochrome"}, {59, 12, "Soft"}, {66, 1, "Impressive Art"},
    {66, 2, "Cross Process"}, {66, 3, "Color Select"}, {66, 4, "Star"}, {90, 3, "Old Days"},
    {90, 4, "Sunshine"}, {90, 5, "Bleach Bypass"}, {90, 6, "Toy Pop"}, {90, 7, "Fantasy"},
    {90, 8, "Monochrome"}, {90, 9, "Rough Monochrome"}, {90, 10, "Silky Monochrome"},
    {92, 1, "Handheld Night Shot"},
};

// Searched ahead of kPairs only for the DMC-TZ40 model: scene 90 type 3 reads High Key there but
// Old Days from kPairs.
constexpr PairName kTz40Pairs[] = {
    {90, 1, "Expressive"}, {90, 2, "Retro"}, {90, 3, "High Key"}, {90, 4, "Sepia"},
    {90, 5, "High Dynamic"}, {90, 6, "Miniature"}, {90, 9, "Low Key"}, {90, 10, "Toy Effect"},
    {90, 11, "Dynamic Monochrome"}, {90, 12, "Soft"},
};

template <std::size_t N>
const char* pair_name(const PairName (&table)[N], std::uint32_t s, std::uint32_t t) {
  for (const auto& row : table)
    if (row.scene == s && row.type == t) return row.name;
  return nullptr;
}

// Model pairs, then general pairs, then the base name with a suffix from the type: scene 2 type 5
// gives Portrait (intelligent auto), type 6 gives Portrait (6), and scene 38 type 1 gives Unknown
// (38 1).
std::string scene_name(const std::string& model, std::uint32_t s, std::uint32_t t) {
  if (model == "DMC-TZ40")
    if (const char* n = pair_name(kTz40Pairs, s, t)) return n;
  if (const char* n = pair_name(kPairs, s, t)) return n;
  for (const auto& row : kScenes) {
    if (row.scene != s) continue;
    const std::string n = row.name;
    if (t == 1) return n;
    if (t == 5) return n + " (intelligent auto)";
    if (t == 7) return n + " (intelligent auto plus)";
    return n + " (" + std::to_string(t) + ")";
  }
  return "Unknown (" + std::to_string(s) + " " + std::to_string(t) + ")";
}

// Codes 0 to 6 name a colour; anything higher prints as a question mark.
const char* cfa_colour(std::uint64_t code) {
  static constexpr const char* kNames[] = {"Red", "Green", "Blue", "Cyan", "Magenta", "Yellow", "White"};
  return code < 7 ? kNames[code] : "?";
}

// An integer code, or else the print value passing the given word or the decimal 1.
bool marks_one(const Tag& t, std::string_view word) {
  // An integer raw value decides alone, so a raw 2 is false even when the print value holds the
  // word.
  if (auto c = int_code(t.raw_value)) return *c == 1;
  if (contains(t.print_value, word)) return true;
  // Last, a print value that trims to the decimal 1, such as " 1 ", also counts.
  auto n = parse_u64_decimal(encoding::trim_whitespace(t.print_value));
  return n && *n == 1;
}

// Little-endian writers matching the "II" header; they check no bounds, so each offset the caller
// passes must lie within the buffer as sized.
void put_u16(Bytes& b, std::size_t off, std::uint16_t v) {
  b[off] = static_cast<std::uint8_t>(v & 0xFF);
  b[off + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put_u32(Bytes& b, std::size_t off, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[off + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::optional<Tag> compute_advanced_scene_mode(const TagView& in) {
  // Nothing when the tag already exists, when SensorTopBorder is absent, when there is no Model,
  // or when Make mentions neither Panasonic nor Leica.
  if (present(in, "AdvancedSceneMode") || !present(in, "SensorTopBorder")) return std::nullopt;
  const Tag* model = in.find("Model");
  if (!model) return std::nullopt;
  const std::string make = print_or_empty(in, "Make");
  if (!contains(make, "Panasonic") && !contains(make, "Leica")) return std::nullopt;
  const Tag* scene = in.find("SceneMode");
  const Tag* type = in.find("AdvancedSceneType");
  // A missing or non-integer SceneMode counts as 0 and AdvancedSceneType as 1, so a file with
  // neither gives the pair 0 1 and prints Off.
  const std::uint32_t s = scene ? int_code(scene->raw_value).value_or(0) : 0;
  const std::uint32_t t = type ? int_code(type->raw_value).value_or(1) : 1;
  const std::string& m = model->print_value;
  // The raw value keeps the model and both codes, e.g. DMC-TZ40 90 3, while the print value is the
  // looked-up name.
  const std::string raw = m + " " + std::to_string(s) + " " + std::to_string(t);
  return mk_composite_raw("AdvancedSceneMode", "Advanced Scene Mode", Value::string(raw), scene_name(m, s, t));
}

// Lays CFAPattern2's codes out as bracketed rows of colour names sized by CFARepeatPatternDim:
// dimensions "2 2" with pattern "0 1 1 2" print [Red,Green][Green,Blue].
std::optional<Tag> compute_cfa_pattern(const TagView& in) {
  if (present(in, "CFAPattern")) return std::nullopt;
  const Tag* pattern = in.find("CFAPattern2");
  const Tag* dim = in.find("CFARepeatPatternDim");
  if (!pattern || !dim) return std::nullopt;
  std::vector<std::uint64_t> dims;
  // Pieces that do not parse as decimals are dropped; exactly two nonzero dimensions are needed.
  for (auto piece : split_comma_space(dim->print_value))
    if (auto n = parse_u64_decimal(piece)) dims.push_back(*n);
  if (dims.size() != 2 || dims[0] == 0 || dims[1] == 0) return std::nullopt;
  std::vector<std::uint8_t> codes;
  for (auto piece : split_comma_space(pattern->print_value))
    if (auto n = parse_u64_decimal(piece); n && *n <= 255) codes.push_back(static_cast<std::uint8_t>(*n));
  const std::uint64_t d0 = dims[0], d1 = dims[1];
  // The first test rules out overflow of d0 * d1; the second keeps every index d0 * g + k below
  // codes.size(). Extra codes are ignored.
  if (d0 > UINT64_MAX / d1 || d0 * d1 > codes.size()) return std::nullopt;
  std::string text;
  for (std::uint64_t g = 0; g < d1; ++g) {
    text += "[";
    for (std::uint64_t k = 0; k < d0; ++k) {
      if (k) text += ",";
      text += cfa_colour(codes[d0 * g + k]);
    }
    text += "]";
  }
  return mk_text("CFAPattern", "CFA Pattern", text);
}

// Builds a little-endian TIFF: header, one 14-entry IFD, a BitsPerSample array when there are
// several samples, two resolution rationals, then a zero strip of StripByteCounts bytes. Only a
// reduced, uncompressed directory with every layout tag qualifies.
std::optional<Tag> compute_thumbnail_tiff(const TagView& in) {
  if (present(in, "ThumbnailTIFF")) return std::nullopt;
  const Tag* subfile = in.find("SubfileType");
  if (!subfile || !marks_one(*subfile, "Reduced")) return std::nullopt;
  const Tag* compression = in.find("Compression");
  if (!compression || !marks_one(*compression, "Uncompressed")) return std::nullopt;
  const Tag* offsets = in.find("StripOffsets");
  // StripOffsets must be an integer, but its value is not used: the strip's offset is fixed by the
  // layout below.
  if (!offsets || !int_code(offsets->raw_value)) return std::nullopt;
  const Tag* counts = in.find("StripByteCounts");
  const auto b = counts ? int_code(counts->raw_value) : std::nullopt;
  if (!b) return std::nullopt;
  std::vector<std::uint16_t> bits;
  // BitsPerSample is read from its printed text, e.g. "8 8 8" gives three values; values over
  // 65535 are dropped.
  const std::string bits_text = find_tag_value(in, "BitsPerSample").value_or("");
  for (auto piece : split_comma_space(bits_text))
    if (auto n = parse_u64_decimal(piece); n && *n <= 0xFFFF) bits.push_back(static_cast<std::uint16_t>(*n));
  if (bits.empty()) return std::nullopt;
  const Tag* spp = in.find("SamplesPerPixel");
  const Tag* rps = in.find("RowsPerStrip");
  const auto s = spp ? int_code(spp->raw_value) : std::nullopt;
  const auto r = rps ? int_code(rps->raw_value) : std::nullopt;
  if (!s || !r) return std::nullopt;
  // The directory points at one BitsPerSample value per sample: other counts cannot be laid out.
  if (bits.size() != *s) return std::nullopt;
  const Tag* photometric = in.find("PhotometricInterpretation");
  if (!photometric) return std::nullopt;
  // photometric_fallback decides the PhotometricInterpretation written; nothing is built when it
  // yields no value.
  const auto photo = photometric_fallback(in, int_code(photometric->raw_value));
  if (!photo) return std::nullopt;
  const Tag* orientation_tag = in.find("Orientation");
  const std::uint32_t orientation =
      orientation_tag ? int_code(orientation_tag->raw_value).value_or(1) : 1;
  std::uint32_t p = 0;
  // p is bytes per pixel, each sample rounded up to whole bytes: 8,8,8 gives 3 and a single 12
  // gives 2.
  for (auto v : bits) p += (static_cast<std::uint32_t>(v) + 7) / 8;
  // Requiring r to be at least 1 and at most b keeps the bytes-per-row division below from
  // dividing by zero and gives at least one byte per row.
  if (p == 0 || *r < 1 || *r > *b) return std::nullopt;

  // x is where the rationals start: 8-byte header, 2-byte count, 14 entries of 12 bytes and a
  // 4-byte link make 182, plus 2 bytes per sample when several. For 3 samples x is 188 and the
  // strip starts at 204.
  const std::uint64_t x = *s > 1 ? 182 + 2 * std::uint64_t(*s) : 182;
  const std::uint64_t total = x + 16 + *b;
  // The strip is zeros of the stated size: keep it within the input's size and the read's budget.
  if (*b > read_budget::input_size() || !read_budget::charge(total)) return std::nullopt;

  Bytes out(static_cast<std::size_t>(total), 0);
  out[0] = 'I';
  out[1] = 'I';
  put_u16(out, 2, 42);
  put_u32(out, 4, 8);
  put_u16(out, 8, 14);
  std::size_t at = 10;
  // Writes one 12-byte entry at the running offset; the calls below go in ascending tag order, as
  // TIFF directories require.
  auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
    put_u16(out, at, tag);
    put_u16(out, at + 2, type);
    put_u32(out, at + 4, count);
    put_u32(out, at + 8, value);
    at += 12;
  };
  const std::uint32_t x32 = static_cast<std::uint32_t>(x);
  entry(254, 4, 1, 0);
  // Width is bytes per row over bytes per pixel: b 57600, r 120 and p 3 give 480 bytes per row and
  // width 160.
  entry(256, 3, 1, (*b / *r) / p);
  entry(257, 3, 1, *r);
  // A single sample stores its bit depth inline; several point at offset 182, filled just below.
  entry(258, 3, *s == 1 ? 1 : *s, *s == 1 ? bits[0] : 182);
  entry(259, 3, 1, 1);
  entry(262, 3, 1, *photo & 0xFFFF);
  entry(273, 4, 1, x32 + 16);
  entry(274, 3, 1, orientation);
  entry(277, 3, 1, *s);
  entry(278, 4, 1, *r);
  entry(279, 4, 1, *b);
  // XResolution sits at x and YResolution at x + 8, each written below as 72/1.
  entry(282, 5, 1, x32);
  entry(283, 5, 1, x32 + 8);
  entry(296, 3, 1, 2);
  // The next-IFD link at 10 + 14 * 12 = 178 is zero, so the file holds one directory.
  put_u32(out, 178, 0);
  if (*s > 1)
    for (std::size_t i = 0; i < bits.size(); ++i) put_u16(out, 182 + 2 * i, bits[i]);
  put_u32(out, x32, 72);
  put_u32(out, x32 + 4, 1);
  put_u32(out, x32 + 8, 72);
  put_u32(out, x32 + 12, 1);

  Tag t;
  t.name = "ThumbnailTIFF";
  t.description = "Thumbnail TIFF";
  t.group = TagGroup{"Composite", "Composite", "Preview"};
  t.print_value = "(Binary data " + std::to_string(out.size()) + " bytes, use -b option to extract)";
  t.id = TagId::text("ThumbnailTIFF");
  t.raw_value = Value::binary(std::move(out));
  t.priority = 0;
  return t;
}

}  // namespace metaweft::composite
