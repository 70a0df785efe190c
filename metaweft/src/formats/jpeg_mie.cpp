/*
 * Walks MIE element streams recursively. Each element is a '~' sync byte, a format byte, a name
 * length and a length code, followed by the name and the data. Group elements recurse one level
 * deeper, up to kMaxDepth. Data elements whose names do not start with a digit become string tags
 * in the MIE group.
 */
#include "formats/jpeg_mie.hpp"

#include <limits>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::jpeg {
namespace {

constexpr unsigned kMaxDepth = 8;

// Clamps at the largest size_t, so a huge declared length moves p past the end instead of wrapping
// around.
std::size_t add_saturating(std::size_t a, std::uint64_t b) {
  const std::size_t max = std::numeric_limits<std::size_t>::max();
  return b > max - a ? max : a + static_cast<std::size_t>(b);
}

// Reads the data length for length code `l`, moving `p` past an extended length field.
std::optional<std::uint64_t> data_length(ByteSpan s, std::size_t& p, std::uint8_t l) {
  // Codes under 253 are the length itself. Code 255 reads a 2-byte, 254 a 4-byte and 253 an 8-byte
  // big-endian length, so 255 followed by 01 00 means 256.
  if (l < 253) return l;
  const std::size_t width = l == 255 ? 2 : l == 254 ? 4 : 8;
  if (!in_range(s.size(), p, width)) return std::nullopt;
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < width; ++i) v = (v << 8) | s[p + i];
  p += width;
  return v;
}

}  // namespace

void parse_mie_elements(std::span<const std::uint8_t> s, std::size_t& p, std::vector<Tag>& out,
                        unsigned depth) {
  if (depth > kMaxDepth) return;
  // The first test guards the subtraction, because p may already lie past the end after a skip.
  // Four bytes are needed for a header.
  while (p <= s.size() && s.size() - p >= 4) {
    const std::uint8_t sync = s[p++];
    // Bytes other than '~' are skipped one at a time until a sync byte is found.
    if (sync != '~') continue;
    const std::uint8_t format = s[p], name_len = s[p + 1], len_code = s[p + 2];
    p += 3;
    // An empty name ends this level: its data is skipped, and the caller continues from the
    // advanced p.
    if (name_len == 0) {
      auto len = data_length(s, p, len_code);
      if (!len) return;
      p = add_saturating(p, *len);
      return;
    }
    auto name_bytes = sub_span(s, p, name_len);
    if (!name_bytes) return;
    std::string name = encoding::decode_utf8_or_latin1(*name_bytes);
    p += name_len;
    auto len = data_length(s, p, len_code);
    if (!len) return;
    // A high nibble of 1 marks a group. With length 0, its elements follow inline and the inner
    // call advances the shared p. Otherwise its contents are walked as a separate span with their
    // own position.
    if ((format & 0xF0) == 0x10) {
      if (*len == 0) {
        parse_mie_elements(s, p, out, depth + 1);
        continue;
      }
      auto group = sub_span(s, p, *len);
      if (!group) return;
      p += static_cast<std::size_t>(*len);
      std::size_t inner = 0;
      parse_mie_elements(*group, inner, out, depth + 1);
      continue;
    }
    auto data = sub_span(s, p, *len);
    if (!data) return;
    p += static_cast<std::size_t>(*len);
    // The name is never empty here; names starting with a digit produce no tag.
    if (name[0] >= '0' && name[0] <= '9') continue;
    std::string text = encoding::decode_utf8_or_latin1(*data);
    while (!text.empty() && text.back() == '\0') text.pop_back();
    // A refused charge drops only this element, and the walk continues.
    if (!read_budget::charge_text(text.size() + name.size())) continue;
    Tag t;
    t.name = name == "zmie" ? "TrailerSignature" : name;
    t.description = t.name;
    t.group = TagGroup{"MIE", "MIE", "Other"};
    t.print_value = text;
    t.id = TagId::text(t.name);
    t.raw_value = Value::string(std::move(text));
    out.push_back(std::move(t));
  }
}

}  // namespace metaweft::formats::jpeg
