// The Ricoh camera-info sub-directory: its two manufacture dates.

#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "metadata/makernotes_ricoh.hpp"

namespace metaweft::metadata::makernotes {
namespace {

using Span = std::span<const std::uint8_t>;

// Bytes per element of each TIFF type. Any type not listed, including ASCII (2) and undefined (7),
// counts as 1 byte.
std::uint64_t ricoh_unit_size(std::uint16_t type) {
  switch (type) {
    case 3: case 8: return 2;
    case 4: case 9: case 11: case 13: return 4;
    case 5: case 10: case 12: return 8;
    default: return 1;
  }
}

}  // namespace

// A value longer than 20 bytes that starts with "[Ricoh Camera Info]" has a 20-byte header
// skipped. The rest is a big-endian directory: a 16-bit count, then 12-byte entries. Only tags 4
// and 5 of type 2 become tags.
std::vector<Tag> decode_ricoh_subdir(Span value, Span buffer) {
  const std::uint64_t start =
      value.size() > 20 && has_bytes_at(value, 0, "[Ricoh Camera Info]") ? 20 : 0;
  const Span dir = value.subspan(static_cast<std::size_t>(start));
  const std::uint64_t d = dir.size();
  std::vector<Tag> out;
  if (d < 2) return out;
  const std::uint64_t n = *get_u16be(dir, 0);
  // A count of zero or over 100 is taken as "not a directory" and yields nothing.
  if (n == 0 || n > 100) return out;
  for (std::uint64_t i = 0; i < n; ++i) {
    // Entry i spans bytes 2 + 12i to 14 + 12i; the loop stops at the first entry that runs past
    // the directory.
    if (12 * i + 14 > d) break;
    const std::uint64_t at = 2 + 12 * i;
    const std::uint16_t tag = *get_u16be(dir, at);
    const std::uint16_t type = *get_u16be(dir, at + 2);
    const std::uint64_t size = ricoh_unit_size(type) * *get_u32be(dir, at + 4);
    Span bytes;
    // Up to 4 bytes sit inline at at + 8. A longer value's offset is tried against the directory,
    // then the whole value, then the walker's block; if none holds it, the entry is skipped.
    if (size <= 4) {
      bytes = dir.subspan(static_cast<std::size_t>(at + 8), static_cast<std::size_t>(size));
    } else {
      const std::uint64_t o = *get_u32be(dir, at + 8);
      auto found = sub_span(dir, o, size);
      if (!found) found = sub_span(value, o, size);
      if (!found) found = sub_span(buffer, o, size);
      if (!found) continue;
      bytes = *found;
    }
    if ((tag != 4 && tag != 5) || type != 2) continue;
    std::string text = encoding::decode_utf8_or_latin1(bytes);
    while (!text.empty() && text.back() == '\0') text.pop_back();
    Tag t = formats::misc::make_tag(TagGroup{"MakerNotes", "Ricoh", "Time"},
                                    tag == 4 ? "ManufactureDate1" : "ManufactureDate2", {},
                                    Value::string(text), text);
    // make_tag was given an empty description, so the name is copied in.
    t.description = t.name;
    t.id = TagId::numeric(tag);
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace metaweft::metadata::makernotes
