// FLIF headers and the metadata chunks before the pixel data.

#include "formats/flif.hpp"

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/inflate.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/icc.hpp"
#include "metadata/exif.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::flif {

namespace {

// Upper bound, 16 MiB, on any one inflated chunk.
constexpr std::size_t kChunkCap = 16u << 20;

// FLIF numbers are base-128 varints. The result carries the value and the count of bytes it took.
std::optional<misc::Base128> read_flif_varint(ByteSpan d, std::uint64_t pos) { return misc::read_base128(d, pos); }

std::string image_type(std::uint8_t c) {
  switch (c) {
    case '1': return "Grayscale (non-interlaced)";
    case '3': return "RGB (non-interlaced)";
    case '4': return "RGBA (non-interlaced)";
    case 'A': return "Grayscale (interlaced)";
    case 'C': return "RGB (interlaced)";
    case 'D': return "RGBA (interlaced)";
    case 'Q': return "Grayscale Animation (non-interlaced)";
    case 'S': return "RGB Animation (non-interlaced)";
    case 'T': return "RGBA Animation (non-interlaced)";
    case 'a': return "Grayscale Animation (interlaced)";
    case 'c': return "RGB Animation (interlaced)";
    case 'd': return "RGBA Animation (interlaced)";
    default: return "Unknown";
  }
}

// Deflated content, raw or zlib; output past the cap, or that the read's budget cannot pay
// for, counts as a failed decompression.
std::optional<Bytes> inflate_chunk(ByteSpan content, inflate::Stream kind) {
  // The cap is the smaller of 16 MiB and what the read budget has left.
  const std::size_t cap = static_cast<std::size_t>(std::min<std::uint64_t>(kChunkCap, read_budget::remaining()));
  inflate::Result r = inflate::inflate_capped(content, kind, cap);
  // The shortfall is recorded only when the budget, not the 16 MiB limit, set the cap.
  if (r.status == inflate::Status::OverCap && cap < kChunkCap) read_budget::note_bytes_short();
  // Empty output also counts as failure, so the caller can try the other stream kind.
  if (!read_budget::charge(r.bytes.size()) || r.status != inflate::Status::Complete || r.bytes.empty())
    return std::nullopt;
  return std::move(r.bytes);
}

}  // namespace

Result<std::vector<Tag>> read_flif(std::span<const std::uint8_t> d) {
  if (d.size() < 6 || !has_bytes_at(d, 0, "FLIF")) return Error::invalid_data("not a FLIF file");
  const auto mk = [](const char* name, const char* description, Value v) {
    return misc::mktag("FLIF", name, description, std::move(v));
  };
  // Byte 5 selects the bit depth. Byte 4, the image type, is mapped by image_type.
  const char* depth = d[5] == '0' ? "Custom" : d[5] == '1' ? "8" : d[5] == '2' ? "16" : "Unknown";
  std::vector<Tag> tags{mk("ImageType", "Image Type", Value::string(image_type(d[4]))),
                        mk("BitDepth", "Bit Depth", Value::string(depth))};
  struct Field { const char* name; const char* description; std::uint32_t add; };
  static constexpr Field kWidth{"ImageWidth", "Image Width", 1}, kHeight{"ImageHeight", "Image Height", 1},
      kFrames{"AnimationFrames", "Animation Frames", 2};
  std::uint64_t p = 6;
  // Every animated type code in image_type sorts at or above 'I', and every still one below it.
  const bool animated = d[4] >= 'I';
  // The header varints store width and height minus 1 and the frame count minus 2. A width varint
  // of 639 gives 640. A failed varint stops the header fields.
  for (const Field* f : {&kWidth, &kHeight, animated ? &kFrames : nullptr}) {
    if (!f) break;
    const auto v = read_flif_varint(d, p);
    if (!v) break;
    tags.push_back(mk(f->name, f->description, Value::u32(static_cast<std::uint32_t>(v->value) + f->add)));
    p += v->length;
  }
  // Chunks are a 4-byte name, a varint length and the content.
  while (p + 4 < d.size()) {
    // A first byte below 0x20 marks the end of the metadata chunks: 0 means FLIF16 encoding, and
    // any other value Unknown.
    if (d[p] < 0x20) {
      tags.push_back(mk("Encoding", "Encoding", Value::string(d[p] == 0 ? "FLIF16" : "Unknown")));
      break;
    }
    const ByteSpan name_bytes = d.subspan(p, 4);
    const std::string_view name = encoding::is_valid_utf8(name_bytes)
                                      ? std::string_view(reinterpret_cast<const char*>(name_bytes.data()), 4)
                                      : std::string_view();
    const auto len = read_flif_varint(d, p + 4);
    if (!len) break;
    const auto content = sub_span(d, p + 4 + len->length, len->value);
    if (!content) break;
    // The position moves past every chunk, including ones not parsed below.
    p += 4 + len->length + len->value;
    if (name != "iCCP" && name != "eXif" && name != "eXmp") continue;
    // Raw deflate is tried first, then zlib. If both fail, the content is parsed as stored.
    std::optional<Bytes> inflated = inflate_chunk(*content, inflate::Stream::RawDeflate);
    if (!inflated) inflated = inflate_chunk(*content, inflate::Stream::Zlib);
    ByteSpan bytes = inflated ? ByteSpan(*inflated) : *content;
    if (name == "iCCP") {
      misc::append_ok(tags, icc::read_icc(bytes));
    } else if (name == "eXif") {
      // An "Exif" prefix with two NULs is dropped before the EXIF reader sees the data.
      if (has_bytes_at(bytes, 0, std::string_view("Exif\0\0", 6))) bytes = bytes.subspan(6);
      misc::append_ok(tags, metadata::exif::ExifReader::read(bytes));
    } else {
      misc::append_ok(tags, metadata::xmp::XmpReader::read(bytes));
    }
  }
  return tags;
}

}  // namespace metaweft::formats::flif
