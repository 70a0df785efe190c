/*
 * Decodes the MPF segment. After a 4-byte identifier comes a TIFF header whose offsets count from
 * its own start. The directory gives the version, the image count and the location of the MP entry
 * list. Each 16-byte entry becomes seven tags, plus a PreviewImage copied from the whole file for
 * large-thumbnail types, placed using payload_pos.
 */
#include "formats/jpeg_mpf.hpp"

#include <cstdio>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::jpeg {
namespace {

// Only PreviewImage gets a spaced description; other tags reuse their name.
Tag mpf_tag(std::string name, Value raw, std::string print) {
  std::string description = name == "PreviewImage" ? "Preview Image" : name;
  return misc::make_tag({"MPF", "MPF", "Image"}, std::move(name), std::move(description), std::move(raw),
                        std::move(print));
}

// flags is the attribute's top five bits. Known bits are listed by name, so 12 gives
// "Representative image, Dependent child image". With none set the number itself prints, so 2
// gives "2".
std::string image_flags(std::uint32_t flags) {
  std::string out;
  auto add = [&](std::uint32_t bit, const char* name) {
    if (!(flags & bit)) return;
    if (!out.empty()) out += ", ";
    out += name;
  };
  // The attribute shifted right by 27: bit 29 is 4, bit 30 is 8, bit 31 is 16.
  add(4, "Representative image");
  add(8, "Dependent child image");
  add(16, "Dependent parent image");
  return out.empty() ? std::to_string(flags) : out;
}

// code is the low 24 bits of the attribute. Codes not listed print as six uppercase hex digits,
// such as "0x060000".
std::string image_type(std::uint32_t code) {
  switch (code) {
    case 0x000000: return "Undefined";
    case 0x010001: return "Large Thumbnail (VGA equivalent)";
    case 0x010002: return "Large Thumbnail (full HD equivalent)";
    case 0x010003: return "Large Thumbnail (4K equivalent)";
    case 0x010004: return "Large Thumbnail (8K equivalent)";
    case 0x010005: return "Large Thumbnail (16K equivalent)";
    case 0x020001: return "Multi-frame Panorama";
    case 0x020002: return "Multi-frame Disparity";
    case 0x020003: return "Multi-angle";
    case 0x030000: return "Baseline MP Primary Image";
    case 0x040000: return "Original Preservation Image";
    case 0x050000: return "Gain Map Image";
    default: {
      char buf[16];
      std::snprintf(buf, sizeof buf, "0x%06X", unsigned(code));
      return buf;
    }
  }
}

}  // namespace

std::vector<Tag> parse_mpf(std::span<const std::uint8_t> payload,
                           std::span<const std::uint8_t> file, std::size_t payload_pos) {
  std::vector<Tag> out;
  // Needs 12 bytes and a matching "II" or "MM" pair at offset 4.
  if (payload.size() < 12 || payload[4] != payload[5] || (payload[4] != 'M' && payload[4] != 'I'))
    return out;
  const Endian e = payload[4] == 'I' ? Endian::Little : Endian::Big;
  const ByteSpan mpf = payload.subspan(4);  // every offset counts from here
  if (*get_u16(mpf, 2, e) != 42) return out;
  const std::uint64_t dir = *get_u32(mpf, 4, e);
  // dir counts from the TIFF header, not from the payload.
  if (dir + 2 > mpf.size()) return out;
  const std::uint16_t n = *get_u16(mpf, dir, e);
  if (n == 0) return out;
  std::optional<std::pair<std::uint64_t, std::uint64_t>> list;  // offset, byte length
  for (std::uint64_t i = 0; i < n; ++i) {
    const std::uint64_t p = dir + 2 + 12 * i;
    // Entries that run past the end stop the directory walk.
    if (p + 12 > mpf.size()) break;
    const std::uint16_t tag = *get_u16(mpf, p, e);
    const std::uint32_t count = *get_u32(mpf, p + 4, e);
    const std::uint32_t value = *get_u32(mpf, p + 8, e);
    if (tag == 0xB000) {
      // The version is the entry's 4-byte value field read as text, whatever its count.
      std::string v = encoding::decode_utf8_or_latin1(mpf.subspan(p + 8, 4));
      out.push_back(mpf_tag("MPFVersion", Value::string(v), v));
    } else if (tag == 0xB001) {
      out.push_back(mpf_tag("NumberOfImages", Value::u32(value), std::to_string(value)));
    } else if (tag == 0xB002 && std::uint64_t(value) + count <= mpf.size()) {
      list = {{value, count}};
    }
  }
  // Without at least one whole 16-byte entry, only the directory tags are returned.
  if (!list || list->second < 16) return out;
  // Entry offsets are relative to the TIFF header, so its absolute position in the file is added.
  // With payload_pos 100 and offset 5000, start is 5104.
  const std::uint64_t base = std::uint64_t(payload_pos) + 4;
  // A trailing partial entry shorter than 16 bytes is ignored.
  for (std::uint64_t j = 0; j < list->second / 16; ++j) {
    const std::uint64_t p = list->first + 16 * j;
    if (p + 16 > mpf.size()) break;
    const std::uint32_t attr = *get_u32(mpf, p, e);
    const std::uint32_t size = *get_u32(mpf, p + 4, e);
    const std::uint32_t offset = *get_u32(mpf, p + 8, e);
    const std::uint16_t dep1 = *get_u16(mpf, p + 12, e);
    const std::uint16_t dep2 = *get_u16(mpf, p + 14, e);
    // Only the first entry is skipped this way, and only when its offset is 0.
    if (j == 0 && offset == 0) continue;  // the primary image itself
    // Bits 27 to 31 hold the flags, bits 24 to 26 the format and bits 0 to 23 the type.
    const std::uint32_t flags = attr >> 27;
    const std::uint32_t format = (attr >> 24) & 0x7;
    const std::uint32_t type = attr & 0xFFFFFF;
    const std::uint64_t start = base + offset;
    out.push_back(mpf_tag("MPImageFlags", Value::u32(flags), image_flags(flags)));
    out.push_back(mpf_tag("MPImageFormat", Value::u32(format),
                          format == 0 ? "JPEG" : std::to_string(format)));
    out.push_back(mpf_tag("MPImageType", Value::u32(type), image_type(type)));
    out.push_back(mpf_tag("MPImageLength", Value::u32(size), std::to_string(size)));
    // The raw value keeps only the low 32 bits of start, while the print shows the full sum.
    out.push_back(mpf_tag("MPImageStart", Value::u32(static_cast<std::uint32_t>(start)),
                          std::to_string(start)));
    out.push_back(mpf_tag("DependentImage1EntryNumber", Value::u16(dep1), std::to_string(dep1)));
    out.push_back(mpf_tag("DependentImage2EntryNumber", Value::u16(dep2), std::to_string(dep2)));
    // Only types whose bits 16 to 19 equal 1 (the 0x01xxxx large thumbnails) with a nonzero size
    // get a preview.
    if (size != 0 && ((type >> 16) & 0xF) == 1) {
      Bytes bytes;
      // A start past the end of the file leaves the bytes empty, and a range running past the end
      // is cut at the file's end. The tag still prints the declared size in either case.
      if (start < file.size()) {
        const std::uint64_t len = std::min<std::uint64_t>(size, file.size() - start);
        // Many entries may name the same big range: past the read's copy budget they keep
        // their declared size and no bytes.
        if (read_budget::charge(len)) {
          const ByteSpan src = file.subspan(start, len);
          bytes.assign(src.begin(), src.end());
        }
      }
      out.push_back(mpf_tag("PreviewImage", Value::binary(std::move(bytes)),
                            "(Binary data " + std::to_string(size) +
                                " bytes, use -b option to extract)"));
    }
  }
  return out;
}

}  // namespace metaweft::formats::jpeg
