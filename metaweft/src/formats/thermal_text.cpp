/*
 * Shared text helpers for the thermal-camera readers: fixed-point formatting with a separate path
 * for NaN and infinities, field text trimmed of trailing NULs only, and a float built from its bit
 * pattern.
 */
#include "formats/thermal_text.hpp"

#include <cmath>
#include <cstring>

#include "base/encoding.hpp"
#include "base/text_number.hpp"
#include "metaweft/value.hpp"

namespace metaweft::formats::thermal {

std::string fixed(double x, int decimals) {
  if (!std::isfinite(x)) return value::format_float_positional(x);
  return text_number::fixed(x, decimals);
}

std::string field_text(std::span<const std::uint8_t> field) {
  std::string s = encoding::decode_utf8_or_latin1(field);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

float f32_from_bits(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

}  // namespace metaweft::formats::thermal
