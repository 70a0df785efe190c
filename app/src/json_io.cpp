/*
 * Converts between JSON values and the texts the command bridge uses: compact output, reader-style
 * descriptions of unexpected values, strict readers for strings, string lists and u8, and a UTF-8
 * repair. Each reader fails by throwing ReadError through invalid_type, whose wording comes from
 * describe, so callers of the read_* functions must be ready to catch ReadError.
 */
#include "json_io.hpp"

#include <cmath>

#include <fmt/format.h>

namespace Snapmender_lib::json_io {

std::string dump(const Json& j) {
  // An indent of -1 gives single-line output, and the replace handler substitutes invalid UTF-8
  // inside strings instead of throwing.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {
// Only the double quote and the backslash are escaped; control characters pass through unchanged.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}
}  // namespace

std::string describe(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return fmt::format("boolean `{}`", j.get<bool>());
    case Json::value_t::number_integer: return fmt::format("integer `{}`", j.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return fmt::format("integer `{}`", j.get<std::uint64_t>());
    case Json::value_t::number_float: {
      std::string t = fmt::format("{}", j.get<double>());
      // fmt prints 3.0 as "3", so ".0" is appended to give `3.0`; "inf" and "nan" contain an n and
      // are left alone.
      if (t.find_first_of(".eEn") == std::string::npos) t += ".0";
      return fmt::format("floating point `{}`", t);
    }
    case Json::value_t::string: return "string " + quoted(j.get_ref<const std::string&>());
    case Json::value_t::array: return "sequence";
    case Json::value_t::object: return "map";
    case Json::value_t::binary: return "byte array";
    case Json::value_t::discarded: break;
  }
  // A discarded value falls through to here and is named "unit".
  return "unit";
}

void invalid_type(const Json& j, const std::string& expected) {
  throw ReadError(fmt::format("invalid type: {}, expected {}", describe(j), expected));
}

std::string read_string(const Json& j) {
  if (!j.is_string()) invalid_type(j, "a string");
  return j.get<std::string>();
}

std::vector<std::string> read_string_list(const Json& j) {
  if (!j.is_array()) invalid_type(j, "a sequence");
  std::vector<std::string> out;
  for (const auto& e : j) out.push_back(read_string(e));
  return out;
}

std::uint8_t read_u8(const Json& j) {
  // Parsed non-negative numbers arrive as unsigned. 300 passes this check but fails the range test
  // and reaches the "invalid value" throw, while a float or a string goes to invalid_type instead.
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (v <= 255) return static_cast<std::uint8_t>(v);
  } else if (j.is_number_integer()) {
    // Values built in code (not parsed) hold non-negative numbers as signed.
    auto v = j.get<std::int64_t>();
    if (v >= 0 && v <= 255) return static_cast<std::uint8_t>(v);
  } else {
    invalid_type(j, "u8");
  }
  throw ReadError(fmt::format("invalid value: {}, expected u8", describe(j)));
}

Json number_or_null(std::optional<double> v) {
  if (!v || !std::isfinite(*v)) return nullptr;
  return *v;
}

std::string sanitize_utf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  while (i < s.size()) {
    unsigned char c = p[i];
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) { out.push_back(static_cast<char>(c)); ++i; continue; }
    // Bytes 0x80 to 0xBF and 0xF8 and above match no lead pattern, so len stays 0 and the byte is
    // replaced.
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
    bool ok = len != 0 && i + len <= s.size();
    for (std::size_t k = 1; ok && k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if (ok) {
      // This rejects overlong forms: C0 80 decodes to 0, which is below the 0x80 minimum for two
      // bytes. Surrogates and values above U+10FFFF are rejected too.
      static constexpr std::uint32_t min_cp[] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= min_cp[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    }
    if (ok) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      // Only one byte is consumed on failure, so decoding resynchronises. E2 82 41 gives a
      // replacement for E2 (41 is no continuation byte), another for the lone 82, then 'A'.
      ++i;
    }
  }
  return out;
}

}  // namespace Snapmender_lib::json_io
