/*
 * Lower-cases UTF-8 text and splits it into code points. Pure ASCII takes a fast path that skips
 * ICU. Other text is converted to an ICU UTF-16 string and mapped with the root locale.
 */
#include "text_case.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Snapmender_lib::text_case {

namespace {
bool is_ascii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

icu::UnicodeString from_utf8(std::string_view s) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}
}  // namespace

std::string to_lower(std::string_view s) {
  if (is_ascii(s)) {
    std::string out(s);
    for (auto& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
  }
  std::string out;
  from_utf8(s).toLower(icu::Locale::getRoot()).toUTF8String(out);
  return out;
}

std::u32string code_points(std::string_view s) {
  std::u32string out;
  if (is_ascii(s)) {
    out.assign(s.begin(), s.end());
    return out;
  }
  icu::UnicodeString u = from_utf8(s);
  // moveIndex32 steps over a surrogate pair as one unit, so each code point is pushed once. For
  // example, a two-byte UTF-8 "é" yields one element.
  for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) out.push_back(static_cast<char32_t>(u.char32At(i)));
  return out;
}

}  // namespace Snapmender_lib::text_case
