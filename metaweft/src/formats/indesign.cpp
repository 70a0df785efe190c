/*
 * Reads the XMP packet of an InDesign document. The file must start with the 16-byte master-page
 * marker and be at least one 4096-byte page long. Of the two master pages at offsets 0 and 4096,
 * the one whose 64-bit value at 264 is larger is used. Its 32-bit page index at 280 gives where a
 * chain of objects begins. Each object has a 32-byte header and a payload; the walk searches each
 * payload for an XMP start and returns the first packet that parses.
 */
#include "formats/indesign.hpp"

#include <optional>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/read_budget.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::indesign {
namespace {

constexpr std::string_view kMasterPage{"\x06\x06\xED\xF5\xD8\x1D\x46\xE5\xBD\x31\xEF\xE7\xFE\x74\xB7\x1D", 16};
constexpr std::string_view kObject{"\xDE\x39\x39\x79\x51\x88\x4B\x6C\x8E\x63\xEE\xF8\xAE\xE0\xDD\x38", 16};
constexpr std::uint64_t kPage = 4096;
constexpr std::uint64_t kHeader = 32;

// Offset of the first XMP marker that starts at least 11 bytes before the end, if any.
std::optional<std::size_t> find_marker(ByteSpan d) {
  // Candidates in the last 10 bytes are never tested, so short tails cannot hold a match.
  for (std::size_t i = 0; i + 11 <= d.size(); ++i)
    if (d[i] == '<' && (has_bytes_at(d, i, "<?xpacket") || has_bytes_at(d, i, "<x:xmpmeta"))) return i;
  return std::nullopt;
}

}  // namespace

Result<std::vector<Tag>> read_indesign(std::span<const std::uint8_t> d) {
  if (d.size() < kPage || !has_bytes_at(d, 0, kMasterPage)) return Error::invalid_data("not an InDesign file");
  // A file of one page is accepted but yields no tags, since no second master page or object area
  // exists.
  if (d.size() < 2 * kPage) return std::vector<Tag>{};
  std::uint64_t master = 0;
  // Both 64-bit reads lie below 8192, which the size check above guarantees.
  if (has_bytes_at(d, kPage, kMasterPage) && *get_u64(d, kPage + 264, Endian::Little) > *get_u64(d, 264, Endian::Little))
    master = kPage;
  // A page index becomes a byte offset; index 3 gives 12288.
  std::uint64_t at = std::uint64_t(*get_u32le(d, master + 280)) * kPage;
  while (in_range(d.size(), at, kHeader) && has_bytes_at(d, at, kObject)) {
    const std::uint32_t len = *get_u32le(d, at + 24);
    const auto data = sub_span(d, at + kHeader, len);
    if (len == 0 || !data) break;
    // The position moves on before any skip, so rejected objects still advance the walk.
    at += kHeader + len;
    if (data->size() < 57) continue;
    const auto marker = find_marker(*data);
    // The budget pays for the bytes from the marker to the payload's end; a refusal skips this
    // object but keeps walking.
    if (!marker || !read_budget::charge(data->size() - *marker)) continue;
    if (auto xmp = metadata::xmp::XmpReader::read(data->subspan(*marker)); xmp.ok()) return std::move(*xmp);
  }
  return std::vector<Tag>{};
}

}  // namespace metaweft::formats::indesign
