/*
 * Decodes Ricoh RMETA data. A header gives the byte order and the offset of a directory whose
 * entry count n bounds the rest. The sections after the directory fill three parallel lists:
 * names, text values and 16-bit numbers. Then one tag is emitted for each index below n, pairing
 * the name at that index with its value, or else with its number.
 */
#include "formats/jpeg_ricoh.hpp"

#include <optional>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::jpeg {
namespace {

// The first `limit` items of the text split at every NUL, empty items included.
std::vector<std::string> items(ByteSpan data, std::size_t limit) {
  const std::string text = encoding::decode_utf8_or_latin1(data);
  std::vector<std::string> out;
  std::size_t start = 0;
  while (out.size() < limit) {
    const std::size_t end = text.find('\0', start);
    out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// Each whitespace-separated word gets its first code point upper-cased, and the words are joined:
// "white balance" gives "WhiteBalance".
std::string camel_case(const std::string& name) {
  std::string out;
  for (std::string_view word : encoding::split_whitespace(name)) {
    std::size_t first = 0;
    encoding::next_code_point(word, first);
    out += encoding::to_upper(word.substr(0, first));
    out += word.substr(first);
  }
  return out;
}

}  // namespace

std::vector<Tag> parse_ricoh_rmeta(std::span<const std::uint8_t> d) {
  std::vector<Tag> out;
  // "II" in the first two bytes selects little-endian and anything else big-endian. Bytes 4 and 5
  // must be zero, and the directory offset is read at 8.
  if (d.size() < 20 || d[4] != 0 || d[5] != 0) return out;
  const Endian e = d[0] == 'I' && d[1] == 'I' ? Endian::Little : Endian::Big;
  const std::uint64_t dir = *get_u16(d, 8, e);
  if (dir + 2 > d.size()) return out;
  const std::uint16_t n = *get_u16(d, dir, e);
  // A count above 100 is refused; it also bounds each list read below to n + 1 items.
  if (n > 100) return out;
  std::vector<std::string> names, values;
  std::vector<std::uint16_t> numbers;
  if (dir + 14 <= d.size()) {
    // Sections start 10 bytes past the directory. Each section is a 16-bit kind and a length t
    // that counts 2 bytes beyond its data, so t = 10 holds 8 data bytes and the next section
    // begins 12 bytes on. A later names or values section replaces the earlier list, while numbers
    // sections append.
    for (std::uint64_t pos = dir + 10; d.size() - pos >= 4;) {
      const std::uint16_t kind = *get_u16(d, pos, e);
      const std::uint16_t t = *get_u16(d, pos + 2, e);
      if (t <= 2 || !in_range(d.size(), pos + 4, t - 2u)) break;
      const ByteSpan data = d.subspan(pos + 4, t - 2u);
      if (kind == 1) names = items(data, n + 1u);
      else if (kind == 2 || kind == 18) values = items(data, n + 1u);
      else if (kind == 3)
        for (std::size_t i = 0; i < std::min<std::size_t>(data.size() / 2, n); ++i)
          numbers.push_back(*get_u16(data, 2 * i, e));
      pos += t + 2u;
    }
  }
  const TagGroup g{"APP5", "RMETA", "Image"};
  for (std::size_t j = 0; j < n; ++j) {
    const std::string name = j < names.size() ? names[j] : "";
    const std::string value = j < values.size() ? values[j] : "";
    const std::optional<std::uint16_t> number = j < numbers.size() ? std::optional(numbers[j]) : std::nullopt;
    std::string tag, text = value;
    // A name with an empty value falls back to its number, and is skipped when there is none. A
    // value without a name becomes RMETA_Unknown, and an index with neither is skipped.
    if (!name.empty()) {
      tag = camel_case(name);
      if (text.empty()) {
        if (!number) continue;
        text = std::to_string(*number);
      }
    } else if (!value.empty()) {
      tag = "RMETA_Unknown";
    } else {
      continue;
    }
    out.push_back(misc::make_tag(g, tag, tag, Value::string(text), text));
  }
  return out;
}

}  // namespace metaweft::formats::jpeg
