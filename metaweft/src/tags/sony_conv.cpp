/*
 * Normalizes Sony creative-style text. A local helper strips Unicode whitespace from both ends,
 * one code point at a time. creative_style then spells out a few abbreviated names and passes any
 * other trimmed text through unchanged.
 */
#include "tags/sony_conv.hpp"

#include "base/encoding.hpp"

namespace metaweft::tags::sony_conv {
namespace {

// Leading whitespace is found by decoding forward. Trailing whitespace is found by stepping back
// over UTF-8 continuation bytes (10xxxxxx) to each code point's start.
std::string_view trim(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size()) {
    std::size_t p = b;
    const char32_t cp = encoding::next_code_point(s, p);
    if (!encoding::is_unicode_whitespace(cp)) break;
    b = p;
  }
  std::size_t e = s.size();
  while (e > b) {
    // Step back to the start of the last code point.
    std::size_t start = e - 1;
    while (start > b && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    std::size_t p = start;
    const char32_t cp = encoding::next_code_point(s, p);
    if (!encoding::is_unicode_whitespace(cp)) break;
    e = start;
  }
  return s.substr(b, e - b);
}

}  // namespace

std::string creative_style(std::string_view text) {
  const std::string_view t = trim(text);
  if (t == "BW") return "B&W";
  if (t == "VV2") return "Vivid 2";
  if (t == "AdobeRGB") return "Adobe RGB";
  if (t == "Nightview") return "Night View/Portrait";
  if (t == "Autumnleaves") return "Autumn Leaves";
  return std::string(t);
}

}  // namespace metaweft::tags::sony_conv
