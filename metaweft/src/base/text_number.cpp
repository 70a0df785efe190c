/*
 * Reads numbers out of text and prints them with fixed decimals. parse_f64 checks the whole shape
 * of the text by hand (sign, digits, an optional point and exponent, and nothing after). It then
 * converts the unsigned body with from_chars and applies the sign. leading_number parses only the
 * first whitespace-separated word.
 */
#include "base/text_number.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/encoding.hpp"

namespace metaweft::text_number {

std::optional<double> parse_f64(std::string_view s) {
  std::size_t i = 0;
  bool neg = false;
  // A second sign, as in "+-1", then fails the digit checks.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  std::string_view body = s.substr(i);
  // The pattern is lowercase, so "INF" and "NaN" match.
  auto iequals = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (std::tolower(static_cast<unsigned char>(a[k])) != b[k]) return false;
    return true;
  };
  if (iequals(body, "inf") || iequals(body, "infinity"))
    return neg ? -HUGE_VAL : HUGE_VAL;
  // A leading "-" is ignored for NaN.
  if (iequals(body, "nan")) return std::nan("");
  std::size_t j = 0, int_digits = 0, frac_digits = 0;
  while (j < body.size() && std::isdigit(static_cast<unsigned char>(body[j]))) ++j, ++int_digits;
  if (j < body.size() && body[j] == '.') {
    ++j;
    while (j < body.size() && std::isdigit(static_cast<unsigned char>(body[j]))) ++j, ++frac_digits;
  }
  // An empty body or a lone "." is refused, while ".5" and "5." pass.
  if (int_digits + frac_digits == 0) return std::nullopt;
  if (j < body.size() && (body[j] == 'e' || body[j] == 'E')) {
    ++j;
    if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
    std::size_t exp_digits = 0;
    while (j < body.size() && std::isdigit(static_cast<unsigned char>(body[j]))) ++j, ++exp_digits;
    if (exp_digits == 0) return std::nullopt;
  }
  if (j != body.size()) return std::nullopt;
  double out = 0;
  auto r = std::from_chars(body.data(), body.data() + body.size(), out);
  // For "1e999" strtod returns HUGE_VAL; for "1e-999" it returns a value no larger than the
  // smallest normal double.
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone on range errors: decide overflow against underflow.
    std::string copy(body);
    out = std::strtod(copy.c_str(), nullptr);
  } else if (r.ec != std::errc() || r.ptr != body.data() + body.size()) {
    return std::nullopt;
  }
  return neg ? -out : out;
}

std::optional<double> leading_number(std::string_view s) {
  const auto w = encoding::split_whitespace(s);
  if (w.empty()) return std::nullopt;
  return parse_f64(w.front());
}

std::vector<std::string_view> split_comma_space(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  // Looping up to i == size pushes the last piece; touching separators yield empty pieces, so "1,
  // 2" gives "1", "", "2".
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == ',' || s[i] == ' ') {
      out.push_back(encoding::trim_whitespace(s.substr(start, i - start)));
      start = i + 1;
    }
  }
  return out;
}

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

std::string fixed(double x, int decimals) {
  // Measures with a null buffer first, then writes the n characters plus the terminator and trims
  // the terminator off.
  const int n = std::snprintf(nullptr, 0, "%.*f", decimals, x);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), "%.*f", decimals, x);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace metaweft::text_number
