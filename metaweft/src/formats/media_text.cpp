/*
 * Turns durations and bit rates given as doubles into display text; every conversion to an integer
 * goes through saturate_u64, so NaN, negative and huge inputs become 0 or the maximum rather than
 * undefined behaviour.
 */
#include "formats/media_text.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

#include "base/text_number.hpp"

namespace metaweft::formats::media_text {

std::uint64_t saturate_u64(double x) {
  // The negated test also catches NaN, whose comparisons are false.
  if (!(x > 0)) return 0;
  if (x >= 18446744073709551615.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(x);
}

std::string clock_duration(double seconds) {
  if (std::isnan(seconds)) return "nan s";
  // Halves round up here through floor(x + 0.5), while minutes_duration uses nearbyint, which in
  // the default rounding mode sends halves to even: 0.125 s gives 13 hundredths here and 12 there.
  const std::uint64_t cs = saturate_u64(std::floor(seconds * 100 + 0.5));
  const std::uint64_t whole = cs / 100;
  const unsigned frac = unsigned(cs % 100);
  char buf[96];
  if (whole < 60)
    std::snprintf(buf, sizeof buf, "%llu.%02u s", static_cast<unsigned long long>(whole), frac);
  else if (whole < 3600)
    std::snprintf(buf, sizeof buf, "%llu:%02llu.%02u", static_cast<unsigned long long>(whole / 60),
                  static_cast<unsigned long long>(whole % 60), frac);
  else
    std::snprintf(buf, sizeof buf, "%llu:%02llu:%02llu.%02u", static_cast<unsigned long long>(whole / 3600),
                  static_cast<unsigned long long>(whole % 3600 / 60),
                  static_cast<unsigned long long>(whole % 60), frac);
  return buf;
}

std::string minutes_duration(double seconds) {
  const std::uint64_t cs = saturate_u64(std::nearbyint(seconds * 100));
  const std::uint64_t whole = cs / 100, h = whole / 3600;
  const unsigned m = unsigned(whole % 3600 / 60), s = unsigned(whole % 60), frac = unsigned(cs % 100);
  char buf[64];
  if (h > 0)
    std::snprintf(buf, sizeof buf, "%llu:%02u:%02u.%02u", static_cast<unsigned long long>(h), m, s, frac);
  else
    std::snprintf(buf, sizeof buf, "%u:%02u.%02u", m, s, frac);
  return buf;
}

std::string bitrate(double b) {
  const auto scaled = [](double b, double unit, const char* suffix) {
    // Rounds to tenths of the unit: 28,800,000 gives 288 / 10 = 28.8 Mbps, and 128,000 gives
    // 128.0, printed without a decimal.
    const double x = std::round(b / unit * 10) / 10;
    std::string text = x == std::trunc(x) ? std::to_string(saturate_u64(x)) : text_number::fixed(x, 1);
    return text + " " + suffix;
  };
  if (b >= 1e6) return scaled(b, 1e6, "Mbps");
  if (b >= 1e3) return scaled(b, 1e3, "kbps");
  return std::to_string(saturate_u64(b)) + " bps";
}

}  // namespace metaweft::formats::media_text
