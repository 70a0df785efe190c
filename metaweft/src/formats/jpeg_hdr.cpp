/*
 * Parses an APP11 JPEG-HDR payload. It finds the first 0x7E 0x00 terminator and decodes the bytes
 * from offset 7 up to it as text. It scans that text for key=value pairs and emits one string tag
 * per pair, renaming known keys through a small table. Any bytes after the terminator become one
 * binary RatioImage tag, provided the read budget accepts the copy.
 */
#include "formats/jpeg_hdr.hpp"

#include <string>
#include <string_view>

#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/jpeg_appn.hpp"

namespace metaweft::formats::jpeg {
namespace {

bool key_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool value_end(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ',';
}

std::string tag_name(std::string_view key) {
  static constexpr std::pair<std::string_view, const char*> kNames[] = {
      {"ver", "JPEG-HDRVersion"}, {"ln0", "Ln0"},  {"ln1", "Ln1"},
      {"s2n", "S2n"},             {"alp", "Alpha"}, {"bet", "Beta"},
      {"cor", "CorrectionMethod"}};
  // Keys missing from the table keep their own spelling as the tag name.
  for (auto [k, name] : kNames)
    if (k == key) return name;
  return std::string(key);
}

}  // namespace

std::vector<Tag> process_jpeg_hdr(std::span<const std::uint8_t> payload) {
  std::vector<Tag> out;
  // The shortest payload that can yield anything is the 7 bytes before the text plus the two-byte
  // terminator.
  if (payload.size() < 9) return out;
  std::size_t term = payload.size();
  // Without a terminator the payload gives no tags at all, neither text pairs nor the ratio image.
  for (std::size_t i = 0; i + 1 < payload.size(); ++i)
    if (payload[i] == 0x7E && payload[i + 1] == 0) { term = i; break; }
  if (term == payload.size()) return out;
  // A terminator that falls inside the first 7 bytes leaves the text empty, so only the ratio
  // image can follow.
  const std::string text = term > 7 ? encoding::decode_utf8_or_latin1(payload.subspan(7, term - 7)) : "";
  const TagGroup g{"APP11", "JPEG-HDR", "Image"};
  std::size_t p = 0;
  while (p < text.size()) {
    // Characters that cannot start a key are skipped one at a time, so separators and stray
    // punctuation between pairs are ignored.
    if (!key_char(text[p])) { ++p; continue; }
    std::size_t k = p;
    while (k < text.size() && key_char(text[k])) ++k;
    const std::string_view key(text.data() + p, k - p);
    // A key must be followed directly by '='. For example, "ln0 =1" yields no tag: the space stops
    // the key, and the lone "1" after '=' reaches the end without an '='.
    if (k >= text.size() || text[k] != '=') { p = k; continue; }
    std::size_t v = k + 1;
    while (v < text.size() && !value_end(text[v])) ++v;
    std::string value = text.substr(k + 1, v - k - 1);
    const std::string name = tag_name(key);
    out.push_back(misc::make_tag(g, name, name, Value::string(value), value));
    p = v;
  }
  // The ratio image starts right after the two terminator bytes.
  const std::size_t image = term + 2;
  // When the budget refuses the copy, the RatioImage tag is left out entirely.
  if (image < payload.size() && read_budget::charge(payload.size() - image)) {
    const auto bytes = payload.subspan(image);
    out.push_back(misc::make_tag({"APP11", "JPEG-HDR", "Preview"}, "RatioImage", "RatioImage",
                                 Value::binary(Bytes(bytes.begin(), bytes.end())),
                                 binary_print(bytes.size())));
  }
  return out;
}

}  // namespace metaweft::formats::jpeg
