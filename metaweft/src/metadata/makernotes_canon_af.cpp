// Canon AF information: AFInfo (0x0012) and AFInfo2 (0x0026).

#include "metadata/makernotes_canon_af.hpp"

#include <algorithm>

#include "metadata/makernotes_canon_fields.hpp"
#include "tags/makernotes.hpp"

namespace metaweft::metadata::makernotes {
namespace {

using Span = std::span<const std::uint8_t>;
using namespace canon_fields;
using tags::makernotes::mk_canon;
using tags::makernotes::mk_canon_str;

// Texts for word 1 of AFInfo2; codes not listed, such as 3, come out as their decimal through
// named().
constexpr Code kAfAreaModes[] = {{0, "Off (Manual Focus)"},
                                 {1, "AF Point Expansion (surround)"},
                                 {2, "Single-point AF"},
                                 {4, "Auto"},
                                 {5, "Face Detect AF"},
                                 {6, "Face + Tracking"},
                                 {7, "Zone AF"},
                                 {8, "AF Point Expansion (4 point)"},
                                 {9, "Spot AF"},
                                 {10, "AF Point Expansion (8 point)"},
                                 {11, "Flexizone Multi (49 point)"},
                                 {12, "Flexizone Multi (9 point)"},
                                 {13, "Flexizone Single"},
                                 {14, "Large Zone AF"}};

// Collects the tags of one AF record; b and be feed every word() read, so an index past the bytes
// yields 0 rather than failing.
struct Record {
  Span b;
  bool be;
  std::vector<Tag> out;

  void number(std::string_view name, std::uint64_t i) {
    out.push_back(mk_canon(name, Value::u16(word(b, i, be))));
  }
  // n words from `first`, signed, joined by blanks.
  void signed_list(std::string_view name, std::uint64_t first, std::uint64_t n) {
    out.push_back(mk_canon_str(name, word_list(b, first, n, be, true)));
  }
  // The points below min(n, 64) whose bit is set in the mask words from `first`.
  void points(std::string_view name, std::uint64_t first, std::uint64_t n) {
    // Point p tests bit p % 16 of mask word first + p / 16, so point 17 is bit 1 of word first +
    // 1; the cap of 64 points reads at most four mask words, and an empty list adds no tag.
    std::string s;
    for (std::uint64_t point = 0; point < std::min<std::uint64_t>(n, 64); ++point) {
      if (((word(b, first + point / 16, be) >> (point % 16)) & 1) == 0) continue;
      if (!s.empty()) s += ' ';
      s += std::to_string(point);
    }
    if (!s.empty()) out.push_back(mk_canon_str(name, std::move(s)));
  }
};

}  // namespace

std::vector<Tag> decode_canon_afinfo(Span bytes, std::uint32_t count, bool big_endian) {
  // count is in 16-bit words: the five head fields need words 0 to 4, and word 0 doubles as the
  // point count n.
  if (count < 5) return {};
  Record r{bytes, big_endian, {}};
  constexpr std::string_view kHead[] = {"NumAFPoints", "ValidAFPoints", "CanonImageWidth",
                                        "CanonImageHeight", "AFImageWidth"};
  for (std::uint64_t i = 0; i < std::size(kHead); ++i) r.number(kHead[i], i);
  if (count != 5) r.number("AFImageHeight", 5);
  const std::uint64_t n = word(bytes, 0, big_endian);
  // Words 6 and 7 plus n X and n Y positions need 2n + 8 words; for n = 9 that is 26, so a 25-word
  // record keeps only the head.
  if (n != 0 && count >= 2 * n + 8) {
    r.number("AFAreaWidth", 6);
    r.number("AFAreaHeight", 7);
    r.signed_list("AFAreaXPositions", 8, n);
    r.signed_list("AFAreaYPositions", 8 + n, n);
  }
  return std::move(r.out);
}

std::vector<Tag> decode_canon_afinfo2(Span bytes, std::uint32_t count, bool big_endian) {
  // Here word 1 is the area mode and the head starts at word 2, so n is read from word 2, not word
  // 0.
  if (count < 8) return {};
  Record r{bytes, big_endian, {}};
  r.out.push_back(mk_canon_str("AFAreaMode", named(kAfAreaModes, word(bytes, 1, big_endian))));
  constexpr std::string_view kHead[] = {"NumAFPoints",      "ValidAFPoints", "CanonImageWidth",
                                        "CanonImageHeight", "AFImageWidth",  "AFImageHeight"};
  for (std::uint64_t i = 0; i < std::size(kHead); ++i) r.number(kHead[i], i + 2);
  const std::uint64_t n = word(bytes, 2, big_endian);
  // Widths, heights, X and Y positions take n words each after word 8, hence 4n + 8.
  if (n == 0 || count < 4 * n + 8) return std::move(r.out);
  r.signed_list("AFAreaWidths", 8, n);
  r.signed_list("AFAreaHeights", 8 + n, n);
  r.signed_list("AFAreaXPositions", 8 + 2 * n, n);
  r.signed_list("AFAreaYPositions", 8 + 3 * n, n);
  // Each mask packs 16 points per word, rounded up: n = 61 gives w = 4, so in-focus needs 256
  // words and selected 260; a failing check keeps what was decoded so far.
  const std::uint64_t w = (n + 15) / 16;
  if (count < 4 * n + w + 8) return std::move(r.out);
  r.points("AFPointsInFocus", 8 + 4 * n, n);
  if (count < 4 * n + 2 * w + 8) return std::move(r.out);
  r.points("AFPointsSelected", 8 + 4 * n + w, n);
  return std::move(r.out);
}

}  // namespace metaweft::metadata::makernotes
