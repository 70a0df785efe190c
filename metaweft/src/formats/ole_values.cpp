/*
 * Turns raw little-endian bytes and counts from Microsoft property formats into display text:
 * floats, day counts since 1899, FILETIME ticks and class ids. The day-count text builds on the
 * seconds conversion; the other functions stand alone.
 */
#include "formats/ole_values.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/local_date.hpp"
#include "metaweft/value.hpp"

namespace metaweft::formats::ole {

float f32_le(std::span<const std::uint8_t> d, std::uint64_t pos) {
  std::uint32_t b = 0;
  // Bytes are shifted in from the highest address down, so d[pos] ends up least significant
  // whatever the host order; memcpy then reinterprets the bits.
  for (int i = 3; i >= 0; --i) b = (b << 8) | d[pos + static_cast<unsigned>(i)];
  float f;
  std::memcpy(&f, &b, 4);
  return f;
}

double f64_le(std::span<const std::uint8_t> d, std::uint64_t pos) {
  std::uint64_t b = 0;
  for (int i = 7; i >= 0; --i) b = (b << 8) | d[pos + static_cast<unsigned>(i)];
  double f;
  std::memcpy(&f, &b, 8);
  return f;
}

std::string float_text(double x) { return value::format_float_positional(x); }
std::string float_text(float x) { return value::format_float_positional(x); }

std::optional<std::int64_t> days_since_1899_seconds(double days) {
  // 25569 days lie between 1899-12-30 and 1970-01-01: 25570.5 days gives 1.5 × 86400 = 129600
  // seconds.
  const double s = std::trunc((days - 25569.0) * 86400.0);
  // 2^63 is exact as a double; anything at or past it (or NaN) has no 64-bit second count.
  if (!std::isfinite(s) || s >= 9223372036854775808.0 || s < -9223372036854775808.0) return std::nullopt;
  return static_cast<std::int64_t>(s);
}

std::optional<std::string> days_since_1899_text(double days) {
  const auto s = days_since_1899_seconds(days);
  if (!s) return std::nullopt;
  return local_date::utc_datetime(*s);
}

std::optional<std::string> filetime_text(std::uint64_t ticks) {
  // 116444736000000000 ticks is 1970-01-01, so earlier instants give nothing.
  if (ticks < 116444736000000000ULL) return std::nullopt;
  // Ticks divided by 10^7 give seconds since 1601, and 11644473600 seconds shift that to 1970.
  return local_date::utc_datetime(static_cast<std::int64_t>(ticks / 10000000ULL) - 11644473600LL);
}

std::string class_id_text(std::span<const std::uint8_t> b) {
  // -1 writes a dash; the first 4, next 2 and next 2 bytes are reversed, and the last 8 are kept
  // in order. Bytes 00 01 02 03 start the text as "03020100".
  static constexpr int kOrder[] = {3, 2, 1, 0, -1, 5, 4, -1, 7, 6, -1, 8, 9, -1, 10, 11, 12, 13, 14, 15};
  std::string out;
  char hex[3];
  for (int i : kOrder) {
    if (i < 0) {
      out += '-';
      continue;
    }
    std::snprintf(hex, sizeof hex, "%02X", b[static_cast<std::size_t>(i)]);
    out += hex;
  }
  return out;
}

}  // namespace metaweft::formats::ole
