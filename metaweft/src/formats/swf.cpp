/*
 * Reads a Shockwave Flash header and, for uncompressed files only, the tag records that follow it.
 * read_swf checks the signature and emits version and compression tags. It then decodes the
 * bit-packed frame rectangle with Bits, reads the frame rate and frame count, and walks the
 * records. The walk ends at a truncated record, at a FileAttributes record without the metadata
 * flag, or after the first Metadata record, which metadata_record hands to the XMP reader.
 */
#include "formats/swf.hpp"

#include <string>
#include <string_view>
#include <unordered_set>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::swf {
namespace {

constexpr unsigned kFileAttributes = 69;
constexpr unsigned kMetadata = 77;

// Charges a flat sizeof(Tag) + 64 per tag to the text budget; when the budget refuses, the tag is
// dropped and parsing goes on.
void add(std::vector<Tag>& tags, const char* name, const char* description, Value v) {
  if (read_budget::charge_text(sizeof(Tag) + 64)) tags.push_back(misc::mktag("SWF", name, description, std::move(v)));
}

// Reads bit-packed fields, most significant bit first. Callers keep within the bytes they checked.
struct Bits {
  ByteSpan d;
  std::uint64_t bit = 0;
  // Shifts n bits into v one at a time and advances the shared bit cursor; n above 64 would push
  // earlier bits out of v.
  std::uint64_t take(unsigned n) {
    std::uint64_t v = 0;
    for (unsigned i = 0; i < n; ++i, ++bit) v = (v << 1) | ((d[bit / 8] >> (7 - bit % 8)) & 1);
    return v;
  }
  // Two's complement of an n-bit field: with n = 4, raw 14 has its top bit set and becomes 14 - 16
  // = -2. A zero-width field reads as 0.
  std::int64_t take_signed(unsigned n) {
    const std::uint64_t v = take(n);
    if (n == 0) return 0;
    return (v >> (n - 1)) & 1 ? std::int64_t(v) - (std::int64_t(1) << n) : std::int64_t(v);
  }
};

// The XMPToolkit text of a Metadata record: the xmptk attribute, else the CreatorTool element.
std::string toolkit(std::string_view s) {
  if (auto at = s.find("xmptk=\""); at != std::string_view::npos) {
    // Moves past the 7 characters of the attribute prefix, so the result runs from the value's
    // first character to the next quote.
    at += 7;
    if (auto end = s.find('"', at); end != std::string_view::npos) return std::string(s.substr(at, end - at));
  }
  if (auto at = s.find("<xmp:CreatorTool>"); at != std::string_view::npos) {
    // Skips the 17-character opening element; the text runs to the next closing tag of any
    // element.
    at += 17;
    if (auto end = s.find("</", at); end != std::string_view::npos) return std::string(s.substr(at, end - at));
  }
  return {};
}

void metadata_record(ByteSpan data, std::vector<Tag>& tags) {
  // The whole record is charged before parsing; a refused charge drops both the XMP tags and
  // XMPToolkit.
  if (!read_budget::charge(data.size())) return;
  if (auto xmp = metadata::xmp::XmpReader::read(data); xmp.ok()) {
    // A name already among the tags, or seen earlier in the XMP output, blocks later tags with
    // that name, so the first one wins.
    std::unordered_set<std::string> seen;
    for (const Tag& t : tags) seen.insert(t.name);
    for (Tag& t : *xmp)
      if (seen.insert(t.name).second) tags.push_back(std::move(t));
  }
  std::string text = toolkit(encoding::decode_utf8_or_latin1(data));
  if (read_budget::charge_text(text.size())) add(tags, "XMPToolkit", "XMP Toolkit", Value::string(std::move(text)));
}

}  // namespace

Result<std::vector<Tag>> read_swf(std::span<const std::uint8_t> d) {
  // Only an 'F' signature is parsed past the header; 'C' and 'Z' files stop after the version and
  // compression tags.
  if (d.size() < 8 || (d[0] != 'F' && d[0] != 'C' && d[0] != 'Z') || d[1] != 'W' || d[2] != 'S')
    return Error::invalid_data("not a SWF file");
  std::vector<Tag> tags;
  add(tags, "FlashVersion", "Flash Version", Value::u8(d[3]));
  add(tags, "Compressed", "Compressed", Value::string(d[0] == 'F' ? "False" : "True"));
  if (d[0] != 'F' || d.size() <= 8) return tags;

  // The top 5 bits of byte 8 give each rectangle field's width n, and r is the rectangle's byte
  // length: for n = 15, 5 + 60 = 65 bits round up to r = 9.
  const unsigned n = d[8] >> 3;
  const std::uint64_t r = (5 + 4 * std::uint64_t(n) + 7) / 8;
  // Requires the rectangle plus the 2-byte rate and 2-byte count after it, so the Bits reads and
  // the get_u16le dereferences below stay inside d.
  if (!in_range(d.size(), 8, r + 4)) return tags;
  Bits bits{d.subspan(8, std::size_t(r)), 5};
  const std::int64_t xmin = bits.take_signed(n), xmax = bits.take_signed(n);
  const std::int64_t ymin = bits.take_signed(n), ymax = bits.take_signed(n);
  // An inverted rectangle yields no size tags; spans are divided by 20.
  if (xmax - xmin >= 0 && ymax - ymin >= 0) {
    add(tags, "ImageWidth", "Image Width", Value::f64(double(xmax - xmin) / 20));
    add(tags, "ImageHeight", "Image Height", Value::f64(double(ymax - ymin) / 20));
  }
  const std::uint16_t rate = *get_u16le(d, 8 + r), count = *get_u16le(d, 10 + r);
  // The rate is 8.8 fixed point: 0x1800 = 6144 gives 24.0, and 48 frames then last 48 / 24 = 2.00
  // s.
  add(tags, "FrameRate", "Frame Rate", Value::f64(rate / 256.0));
  add(tags, "FrameCount", "Frame Count", Value::u16(count));
  if (rate > 0 && count != 0)
    add(tags, "Duration", "Duration", Value::string(text_number::fixed(count / (rate / 256.0), 2) + " s"));

  for (std::uint64_t at = 12 + r; in_range(d.size(), at, 2);) {
    const std::uint16_t head = *get_u16le(d, at);
    // The low 6 bits are the length and the upper 10 bits the code; a length of 63 means a 32-bit
    // length follows. A missing length or body ends the walk.
    std::uint64_t len = head & 0x3F;
    at += 2;
    if (len == 63) {
      const auto l = get_u32le(d, at);
      if (!l) break;
      len = *l;
      at += 4;
    }
    const auto data = sub_span(d, at, len);
    if (!data) break;
    at += len;
    const unsigned code = head >> 6;
    if (code == kFileAttributes) {
      // An empty FileAttributes record lets the walk continue; a non-empty one without flag 0x10
      // ends it.
      if (!data->empty() && ((*data)[0] & 0x10) == 0) break;
    } else if (code == kMetadata) {
      metadata_record(*data, tags);
      break;
    }
  }
  return tags;
}

}  // namespace metaweft::formats::swf
