// BPG file headers and their EXIF, ICC and XMP extension blocks.

#include "formats/bpg.hpp"

#include "base/byte_reader.hpp"
#include "base/misc.hpp"
#include "formats/icc.hpp"
#include "metadata/exif.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::bpg {

namespace {

// Big-endian base 128, at most 9 bytes.
std::optional<misc::Base128> read_bpg_ue(ByteSpan d, std::uint64_t pos) { return misc::read_base128(d, pos); }

// Each record is one type byte, a base-128 length and that many payload bytes. Records are
// consumed in order until end. Any unreadable or overlong length stops the walk and keeps the tags
// found so far. Types other than 1 (EXIF), 2 (ICC) and 3 (XMP) are skipped by their length.
void bpg_parse_extensions(ByteSpan d, std::uint64_t pos, std::uint64_t end, std::vector<Tag>& tags) {
  while (pos < end && pos < d.size()) {
    const std::uint8_t tag = d[pos];
    const auto len = read_bpg_ue(d, pos + 1);
    if (!len) return;
    const std::uint64_t start = pos + 1 + len->length;
    // The bound is written as a subtraction so that a huge length cannot wrap. For example, with
    // end=100, start=95 and len=10, 95 > 90 stops the walk. Because the caller keeps end within d,
    // the subspan stays in bounds.
    if (len->value > end || start > end - len->value) return;
    ByteSpan payload = d.subspan(start, len->value);
    pos = start + len->value;
    if (tag == 1) {
      // The check accepts a payload whose first byte is not 'I' or 'M' but whose bytes 1..2 are
      // "II" or "MM". In that case one leading byte is dropped so the EXIF reader starts at the
      // byte-order mark.
      if (payload.size() > 3 && payload[0] != 'I' && payload[0] != 'M' &&
          (has_bytes_at(payload, 1, "II") || has_bytes_at(payload, 1, "MM"))) {
        tags.push_back(misc::warning_tag("[minor] Ignored extra byte at start of EXIF extension"));
        payload = payload.subspan(1);
      }
      misc::append_ok(tags, metadata::exif::ExifReader::read(payload));
    } else if (tag == 2) {
      misc::append_ok(tags, icc::read_icc(payload));
    } else if (tag == 3) {
      misc::append_ok(tags, metadata::xmp::XmpReader::read(payload));
    }
  }
}

}  // namespace

Result<std::vector<Tag>> read_bpg(std::span<const std::uint8_t> d) {
  // Six bytes cover the four signature bytes plus the two flag bytes d[4] and d[5] read below.
  if (d.size() < 6 || !has_bytes_at(d, 0, "BPG\xFB")) return Error::invalid_data("not a BPG file");
  const auto mk = [](const char* name, const char* description, Value v) {
    return misc::mktag("BPG", name, description, std::move(v));
  };
  static constexpr const char* kFormats[] = {"Grayscale",
                                             "4:2:0 (chroma at 0.5, 0.5)",
                                             "4:2:2 (chroma at 0.5, 0)",
                                             "4:4:4",
                                             "4:2:0 (chroma at 0, 0.5)",
                                             "4:2:2 (chroma at 0, 0)",
                                             "Unknown",
                                             "Unknown"};
  // Bit 0x10 of d[4] and bit 0x04 of d[5] together choose one of four alpha descriptions.
  const bool alpha1 = d[4] & 0x10, alpha2 = d[5] & 0x04;
  const char* alpha = alpha1 ? (alpha2 ? "Alpha Exists (color premultiplied)" : "Alpha Exists (color not premultiplied)")
                             : (alpha2 ? "Alpha Exists (W color component)" : "No Alpha Plane");
  std::string flags;
  // Set flags are joined with ", ", so d[5] = 0x09 gives "Animation, Extension Present". When none
  // of the three bits is set, the text is empty.
  for (const auto& [bit, name] : {std::pair{0x01, "Animation"}, {0x02, "Limited Range"}, {0x08, "Extension Present"}})
    if (d[5] & bit) flags += (flags.empty() ? "" : ", ") + std::string(name);
  // The top three bits of d[4] index the eight-entry table, so every value is in range. Bit depth
  // is the low nibble plus 8, so 0x02 gives 10.
  std::vector<Tag> tags{
      mk("PixelFormat", "Pixel Format", Value::string(kFormats[d[4] >> 5])),
      mk("Alpha", "Alpha", Value::string(alpha)),
      mk("BitDepth", "Bit Depth", Value::u32((d[4] & 0x0F) + 8u)),
      mk("Flags", "Flags", Value::string(flags)),
  };
  std::uint64_t pos = 6;
  static constexpr std::pair<const char*, const char*> kSizes[] = {
      {"ImageWidth", "Image Width"}, {"ImageHeight", "Image Height"}, {"ImageLength", "Image Length"}};
  // Width, height and image length follow as base-128 numbers from byte 6. A number that cannot be
  // read ends the read with the tags so far and no error. Each value is cast to 32 bits.
  for (const auto& [name, description] : kSizes) {
    const auto v = read_bpg_ue(d, pos);
    if (!v) return tags;
    tags.push_back(mk(name, description, Value::u32(static_cast<std::uint32_t>(v->value))));
    pos += v->length;
  }
  // With the extension flag set, a base-128 length follows the three sizes. The records are parsed
  // only when that many bytes exist, which keeps end within the data.
  if (d[5] & 0x08) {
    const auto len = read_bpg_ue(d, pos);
    if (len) {
      const std::uint64_t start = pos + len->length;
      if (in_range(d.size(), start, len->value)) bpg_parse_extensions(d, start, start + len->value, tags);
    }
  }
  return tags;
}

}  // namespace metaweft::formats::bpg
