/*
 * Reads tags from an iTunes artwork file, a chain of blocks that each start with a big-endian size
 * and a four-byte type. The first block must be "itch" with a size between 28 and 65535. Each
 * "itch" block gives a data-type tag, and each "item" block goes to read_item. read_item skips a
 * zero-terminated run of words after the 12-byte block header, then reads IDs, location, image
 * type and dimensions from fixed offsets, and treats the bytes after the item's header length as
 * image data. The walk stops at the first block that does not fit or the first item that fails.
 */
#include "formats/itc.hpp"

#include <string>

#include "base/byte_reader.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::itc {
namespace {

Tag mk(const char* name, const char* description, Value v) {
  return misc::mktag("ITC", name, description, std::move(v));
}

// Two uppercase hex digits per byte, most significant nibble first: {0x0A, 0xFF} gives "0AFF".
std::string hex_id(ByteSpan b) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t c : b) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// Reads one item block at b of size g; false ends the whole walk.
bool read_item(ByteSpan d, std::uint64_t b, std::uint64_t g, std::vector<Tag>& tags) {
  if (!in_range(d.size(), b, 12)) return false;
  // h is the item's header length; it must be at least 208 and must fit inside the block of size
  // g.
  const std::uint64_t h = *get_u32be(d, b + 8);
  if (h < 208 || h > g) return false;
  // Signed, so that running past the header shows up as a value below 4.
  std::int64_t left = std::int64_t(h) - 12;
  std::uint64_t p = b + 12;
  // Words are consumed until a zero word; running out of header or file first fails the item.
  for (;;) {
    if (left < 4 || !in_range(d.size(), p, 4)) return false;
    const std::uint32_t word = *get_u32be(d, p);
    p += 4;
    left -= 4;
    if (word == 0) break;
  }
  if (left < 4) return false;
  // Here p equals b + h - left, so with left at least 180 and the header range checked, every
  // fixed field read below lies within the file.
  if (!in_range(d.size(), b, h) || left < 180 || !has_bytes_at(d, p + 176, "data")) return false;

  tags.push_back(mk("LibraryID", "Library ID", Value::string(hex_id(d.subspan(p, 8)))));
  tags.push_back(mk("TrackID", "Track ID", Value::string(hex_id(d.subspan(p + 8, 8)))));
  const char* location = has_bytes_at(d, p + 16, "locl")   ? "Local Music File"
                         : has_bytes_at(d, p + 16, "down") ? "Downloaded Separately"
                                                           : "Unknown";
  tags.push_back(mk("DataLocation", "Data Location", Value::string(location)));
  const char* type = has_bytes_at(d, p + 20, "PNGf")                          ? "PNG"
                     : has_bytes_at(d, p + 20, std::string_view("\0\0\0\x0D", 4)) ? "JPEG"
                                                                                  : "Unknown";
  tags.push_back(mk("ImageType", "Image Type", Value::string(type)));
  tags.push_back(mk("ImageWidth", "Image Width", Value::u32(*get_u32be(d, p + 28))));
  tags.push_back(mk("ImageHeight", "Image Height", Value::u32(*get_u32be(d, p + 32))));
  // Bytes past the header are image data; g 5000 and h 208 give 4792 bytes.
  if (g != h) {
    const std::uint64_t n = g - h;
    // When the budget refuses, the tag is still emitted, empty, with a print value giving the
    // size.
    if (read_budget::charge(n)) {
      tags.push_back(mk("ImageData", "Image Data", Value::binary(Bytes(d.begin() + b + h, d.begin() + b + g))));
    } else {
      Tag t = mk("ImageData", "Image Data", Value::binary({}));
      t.print_value = "(Binary data " + std::to_string(n) + " bytes)";
      tags.push_back(std::move(t));
    }
  }
  return true;
}

}  // namespace

Result<std::vector<Tag>> read_itc(std::span<const std::uint8_t> d) {
  if (d.size() < 8 || !has_bytes_at(d, 4, "itch")) return Error::invalid_data("not an ITC file");
  const std::uint32_t header = *get_u32be(d, 0);
  if (header < 28 || header > 65535) return Error::invalid_data("not an ITC file");
  std::vector<Tag> tags;
  std::uint64_t b = 0;
  for (;;) {
    const auto size = get_u32be(d, b);
    // The read fails when fewer than 4 bytes remain, which ends the walk.
    if (!size || !in_range(d.size(), b, 8)) break;
    const std::uint64_t g = *size;
    // The signed view also rejects sizes with the top bit set.
    if (std::int32_t(*size) < 8 || !in_range(d.size(), b, g)) break;
    if (has_bytes_at(d, b + 4, "itch")) {
      if (g >= 28)
        tags.push_back(mk("DataType", "Data Type",
                          Value::string(has_bytes_at(d, b + 16, "artw") ? "Artwork" : "Unknown")));
    } else if (has_bytes_at(d, b + 4, "item")) {
      // A failed item ends the whole walk; tags gathered so far are returned.
      if (!read_item(d, b, g, tags)) break;
    }
    // Every block is at least 8 bytes, so the walk always advances.
    if (!in_range(d.size(), b + g, 8)) break;
    b += g;
  }
  return tags;
}

}  // namespace metaweft::formats::itc
