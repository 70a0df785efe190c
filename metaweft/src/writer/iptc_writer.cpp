/*
 * Merges an IPTC-IIM block. Tag names map to record 2 datasets, and each queued value becomes one
 * record per text. merge_iptc walks the old block and copies every dataset that no queued value
 * names, apart from 1:90. It writes them after a fresh 1:90 header and appends the new records,
 * which build_iptc serialises with 5-byte headers.
 */
#include "writer/iptc_writer.hpp"

#include <algorithm>

#include "base/encoding.hpp"

namespace metaweft::writer::iptc_writer {

// A linear scan over lower-cased names. Several aliases share one dataset: "author", "byline" and
// "by-line" all give (2, 80). An unknown name gives nullopt, and merge_iptc skips it.
std::optional<std::pair<std::uint8_t, std::uint8_t>> tag_name_to_iptc(std::string_view name) {
  struct Row { std::string_view name; std::uint8_t dataset; };
  static constexpr Row kRows[] = {
      {"title", 5}, {"objectname", 5}, {"urgency", 10}, {"category", 15},
      {"supplementalcategories", 20}, {"keywords", 25}, {"specialinstructions", 40},
      {"datecreated", 55}, {"timecreated", 60}, {"author", 80}, {"byline", 80}, {"by-line", 80},
      {"bylinetitle", 85}, {"by-linetitle", 85}, {"authorsposition", 85}, {"city", 90},
      {"sublocation", 92}, {"sub-location", 92}, {"state", 95}, {"provincestate", 95},
      {"province-state", 95}, {"countrycode", 100}, {"country-primarylocationcode", 100},
      {"country", 101}, {"country-primarylocationname", 101}, {"headline", 105},
      {"credit", 110}, {"source", 115}, {"copyright", 116}, {"copyrightnotice", 116},
      {"contact", 118}, {"caption", 120}, {"description", 120}, {"caption-abstract", 120},
      {"writer-editor", 122}, {"captionwriter", 122},
  };
  const std::string l = encoding::to_lower(name);
  for (const auto& r : kRows)
    if (r.name == l) return std::pair<std::uint8_t, std::uint8_t>{2, r.dataset};
  return std::nullopt;
}

// A value with no text yields no texts. merge_iptc still adds its dataset to the names it drops,
// so this acts as a deletion. A value with items yields one text per item, not the joined text.
std::vector<std::string> dataset_texts(const NewValue& v) {
  if (!v.value) return {};
  if (!v.items.empty()) return v.items;
  return {*v.value};
}

}  // namespace metaweft::writer::iptc_writer

namespace metaweft::writer::iptc_writer {

Bytes build_iptc(const std::vector<IptcRecord>& records) {
  Bytes out;
  for (const auto& r : records) {
    // The 2-byte length field only reaches 32767 without the extended-length form, which is never
    // written here. Larger records are dropped without an error.
    if (r.data.size() >= 32768) continue;
    out.insert(out.end(), {0x1C, r.record, r.dataset, std::uint8_t(r.data.size() >> 8),
                           std::uint8_t(r.data.size())});
    out.insert(out.end(), r.data.begin(), r.data.end());
  }
  return out;
}

}  // namespace metaweft::writer::iptc_writer

namespace metaweft::writer::iptc_writer {

Result<Bytes> merge_iptc(std::span<const std::uint8_t> old, const std::vector<NewValue>& list) {
  std::vector<std::pair<std::uint8_t, std::uint8_t>> named;
  std::vector<IptcRecord> fresh;
  for (const auto& nv : list) {
    auto rd = tag_name_to_iptc(nv.tag);
    if (!rd) continue;
    named.push_back(*rd);
    for (const auto& text : dataset_texts(nv))
      fresh.push_back({Bytes(text.begin(), text.end()), rd->first, rd->second});
  }
  // Dataset 1:90, 3 bytes long: ESC % G, the ISO 2022 escape that declares UTF-8. Any old 1:90 is
  // dropped in the walk, so this is the only one.
  Bytes out{0x1C, 0x01, 0x5A, 0x00, 0x03, 0x1B, 0x25, 0x47};
  std::size_t pos = 0;
  while (pos < old.size()) {
    // A run of zeros to the end is padding and ends the walk. Any other byte that is not a 0x1C
    // tag marker is damage.
    if (old[pos] != 0x1C) {
      bool zeros = true;
      for (std::size_t i = pos; i < old.size(); ++i) zeros = zeros && old[i] == 0;
      if (zeros) break;
      return Error::invalid_data("damaged IPTC data");
    }
    if (old.size() - pos < 5) return Error::invalid_data("damaged IPTC data");
    const std::uint8_t rec = old[pos + 1], ds = old[pos + 2];
    std::uint64_t len = (std::uint64_t(old[pos + 3]) << 8) | old[pos + 4];
    std::uint64_t head = 5;
    // For example, length bytes 0x80 0x04 mean the next 4 bytes hold the length, so head becomes
    // 9. n over 8 could not fit in the 64-bit len.
    if (len & 0x8000) {  // extended length: the next n bytes hold it
      const std::uint64_t n = len & 0x7FFF;
      if (n == 0 || n > 8 || old.size() - pos - 5 < n) return Error::invalid_data("damaged IPTC data");
      len = 0;
      for (std::uint64_t i = 0; i < n; ++i) len = (len << 8) | old[pos + 5 + i];
      head += n;
    }
    // The check compares against the bytes left rather than adding len to pos, so a huge extended
    // length cannot wrap around.
    if (old.size() - pos - head < len) return Error::invalid_data("damaged IPTC data");
    const std::size_t end = pos + static_cast<std::size_t>(head + len);
    // A kept dataset is copied with its own header, so an extended-length form survives unchanged.
    const bool drop = (rec == 1 && ds == 90) ||
                      std::find(named.begin(), named.end(), std::pair{rec, ds}) != named.end();
    if (!drop) out.insert(out.end(), old.begin() + pos, old.begin() + end);
    pos = end;
  }
  Bytes tail = build_iptc(fresh);
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

}  // namespace metaweft::writer::iptc_writer
