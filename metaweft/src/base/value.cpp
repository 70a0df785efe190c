/*
 * Turns Value variants into display text or doubles and formats floating-point numbers. positional
 * serves format_float_positional and the F32 and F64 display cases: it takes the shortest
 * scientific text from to_chars and moves the decimal point so no exponent shows. format_g_prec
 * follows printf's %g choice between fixed and scientific notation, trims trailing zeros and
 * writes a signed exponent. Lists print their elements recursively, joined with ", ", while Binary
 * and Undefined print only their size.
 */
#include "metaweft/value.hpp"

#include <charconv>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace metaweft::value {
namespace {

// Shortest round-trip digits of x written without exponent. `sci` is to_chars' scientific
// form: "d[.ddd]e[+-]XX".
std::string positional_from_scientific(const char* sci, std::size_t n) {
  std::string_view s(sci, n);
  bool neg = false;
  if (!s.empty() && s[0] == '-') { neg = true; s.remove_prefix(1); }
  auto epos = s.find('e');
  std::string_view mant = s.substr(0, epos);
  int exp10 = 0;
  if (epos != std::string_view::npos) {
    std::string_view es = s.substr(epos + 1);
    if (!es.empty() && es[0] == '+') es.remove_prefix(1);
    // A failed exponent parse leaves exp10 at 0.
    std::from_chars(es.data(), es.data() + es.size(), exp10);
  }
  std::string digits;
  for (char c : mant) if (c != '.') digits.push_back(c);
  // value = 0.digits x 10^(exp10 + 1)
  const int point = exp10 + 1;  // digits before the decimal point
  std::string out;
  if (neg) out.push_back('-');
  const int nd = static_cast<int>(digits.size());
  // Example: "1.5e-03" gives digits "15" and point -2, so the result is "0." + "00" + "15" =
  // "0.0015".
  if (point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else if (point >= nd) {
    out += digits;
    out.append(static_cast<std::size_t>(point - nd), '0');
  } else {
    out.append(digits, 0, static_cast<std::size_t>(point));
    out.push_back('.');
    out.append(digits, static_cast<std::size_t>(point), std::string::npos);
  }
  return out;
}

template <class F>
std::string positional(F x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  // Zero and non-finite values never reach the scientific path, and negative zero keeps its sign
  // as "-0".
  if (x == 0) return std::signbit(x) ? "-0" : "0";
  char buf[64];
  // Scientific format without a precision gives the shortest digits that read back to x.
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  return positional_from_scientific(buf, static_cast<std::size_t>(r.ptr - buf));
}

}  // namespace

std::string format_float_positional(double x) { return positional(x); }
std::string format_float_positional(float x) { return positional(x); }

std::string Value::to_display_string() const {
  struct Visitor {
    std::string operator()(const String& s) const { return s; }
    std::string operator()(U8 x) const { return std::to_string(x); }
    std::string operator()(U16 x) const { return std::to_string(x); }
    std::string operator()(U32 x) const { return std::to_string(x); }
    std::string operator()(I16 x) const { return std::to_string(x); }
    std::string operator()(I32 x) const { return std::to_string(x); }
    std::string operator()(const URational& r) const {
      // Zero denominators are settled before the division below: 0/0 prints "undef" and any other
      // n/0 prints "inf".
      if (r.den == 0) return r.num == 0 ? "undef" : "inf";
      // Whole quotients print as integers, so 6/3 gives "2" while 3/2 stays "3/2".
      if (r.num % r.den == 0) return std::to_string(r.num / r.den);
      return std::to_string(r.num) + "/" + std::to_string(r.den);
    }
    std::string operator()(const IRational& r) const {
      // A negative numerator over zero gives "-inf", and 0/0 prints as "inf" here.
      if (r.den == 0) return r.num < 0 ? "-inf" : "inf";
      // -2147483648 / -1 overflows; it prints as the fraction.
      if (!(r.num == INT32_MIN && r.den == -1) && r.num % r.den == 0)
        return std::to_string(r.num / r.den);
      return std::to_string(r.num) + "/" + std::to_string(r.den);
    }
    std::string operator()(F32 x) const { return positional(x); }
    std::string operator()(F64 x) const { return positional(x); }
    std::string operator()(const Binary& b) const {
      return "(Binary data " + std::to_string(b.bytes.size()) + " bytes)";
    }
    std::string operator()(const List& l) const {
      std::string out;
      for (std::size_t i = 0; i < l.size(); ++i) {
        if (i) out += ", ";
        out += l[i].to_display_string();
      }
      return out;
    }
    std::string operator()(const Undefined& b) const {
      return "(Undefined " + std::to_string(b.bytes.size()) + " bytes)";
    }
  };
  return std::visit(Visitor{}, v);
}

// A rational with a zero denominator, or any kind not listed, gives nullopt.
std::optional<double> Value::as_f64() const {
  switch (kind()) {
    case Kind::U8: return double(std::get<U8>(v));
    case Kind::U16: return double(std::get<U16>(v));
    case Kind::U32: return double(std::get<U32>(v));
    case Kind::I16: return double(std::get<I16>(v));
    case Kind::I32: return double(std::get<I32>(v));
    case Kind::URational: {
      auto r = std::get<URational>(v);
      if (r.den == 0) return std::nullopt;
      return double(r.num) / double(r.den);
    }
    case Kind::IRational: {
      auto r = std::get<IRational>(v);
      if (r.den == 0) return std::nullopt;
      return double(r.num) / double(r.den);
    }
    case Kind::F32: return double(std::get<F32>(v));
    case Kind::F64: return std::get<F64>(v);
    default: return std::nullopt;
  }
}

std::string format_g_prec(std::size_t digits, double x) {
  // Precision is clamped to 1..400 so that p and the formatted text stay within the 512-byte
  // buffer.
  if (digits == 0) digits = 1;
  if (digits > 400) digits = 400;
  if (x == 0) return "0";
  if (std::isnan(x)) return "NaN";
  // e is the decimal exponent of the leading digit, so 1234.5 gives 3. Infinity clamps to INT_MAX,
  // takes the scientific branch and comes back as printf's "inf", because that text has no 'e'.
  const double l = std::floor(std::log10(std::fabs(x)));
  int e;
  if (std::isnan(l)) e = 0;
  else if (l >= double(INT_MAX)) e = INT_MAX;
  else if (l <= double(INT_MIN)) e = INT_MIN;
  else e = static_cast<int>(l);
  std::string buf(512, '\0');
  // Fixed notation is used when -4 <= e < digits: with digits 6 and x 1234.5, p is 2 and "%.2f"
  // gives "1234.50", trimmed to "1234.5".
  if (e >= -4 && static_cast<long long>(e) < static_cast<long long>(digits)) {
    const int p = static_cast<int>(digits) - 1 - e;
    int n = std::snprintf(buf.data(), buf.size(), "%.*f", p, x);
    buf.resize(static_cast<std::size_t>(n));
    if (buf.find('.') != std::string::npos) {
      while (!buf.empty() && buf.back() == '0') buf.pop_back();
      if (!buf.empty() && buf.back() == '.') buf.pop_back();
    }
    return buf;
  }
  // Otherwise the number is written in scientific form with digits-1 decimals: 0.00001234 with
  // digits 3 gives "1.23e-05".
  int n = std::snprintf(buf.data(), buf.size(), "%.*e", static_cast<int>(digits) - 1, x);
  buf.resize(static_cast<std::size_t>(n));
  auto epos = buf.find('e');
  if (epos == std::string::npos) return buf;
  std::string mant = buf.substr(0, epos);
  std::string es = buf.substr(epos + 1);
  if (mant.find('.') != std::string::npos) {
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
  }
  long ev = 0;
  {
    std::string_view sv = es;
    if (!sv.empty() && sv[0] == '+') sv.remove_prefix(1);
    auto r = std::from_chars(sv.data(), sv.data() + sv.size(), ev);
    if (r.ec != std::errc()) ev = 0;
  }
  char eb[32];
  // The exponent is rewritten from its parsed value with an explicit sign and at least two digits,
  // so 5e7 with digits 4 ends as "5e+07" after "5.000" is trimmed.
  std::snprintf(eb, sizeof eb, "e%c%02ld", ev < 0 ? '-' : '+', ev < 0 ? -ev : ev);
  return mant + eb;
}

}  // namespace metaweft::value
