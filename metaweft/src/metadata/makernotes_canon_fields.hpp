#pragma once
// Small helpers the Canon record decoders share: coded values, checked words, number texts.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "metaweft/value.hpp"
#include "tags/makernotes.hpp"

namespace metaweft::metadata::makernotes::canon_fields {

struct Code {
  std::int64_t value;
  std::string_view text;
};
using Codes = std::span<const Code>;

// The code's text, or empty when the list has none.
inline std::string_view code_text(Codes codes, std::int64_t v) {
  for (const Code& c : codes)
    if (c.value == v) return c.text;
  return {};
}

// The code's text, else `v` in decimal.
inline std::string named(Codes codes, std::int64_t v) {
  const std::string_view t = code_text(codes, v);
  return t.empty() ? std::to_string(v) : std::string(t);
}

// Word i (bytes 2i and 2i+1); 0 when it does not lie inside the bytes.
inline std::uint16_t word(std::span<const std::uint8_t> bytes, std::uint64_t i, bool be) {
  return tags::makernotes::read_u16(bytes, 2 * i, be);
}
inline std::int16_t sword(std::span<const std::uint8_t> bytes, std::uint64_t i, bool be) {
  return static_cast<std::int16_t>(word(bytes, i, be));
}

// Words first..first+n-1 in decimal, joined by blanks.
inline std::string word_list(std::span<const std::uint8_t> bytes, std::uint64_t first,
                             std::uint64_t n, bool be, bool as_signed = false) {
  std::string s;
  for (std::uint64_t i = first; i < first + n; ++i) {
    if (i > first) s += ' ';
    s += as_signed ? std::to_string(sword(bytes, i, be)) : std::to_string(word(bytes, i, be));
  }
  return s;
}

// Shortest round-trip digits, never an exponent; a whole number without a point.
inline std::string shortest(double x) { return value::format_float_positional(x); }

// x with exactly `decimals` decimals, the exact binary value rounded (ties to even).
inline std::string fixed(double x, int decimals) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
  return buf;
}

}  // namespace metaweft::metadata::makernotes::canon_fields
