// WebP writer: EXIF and XMP chunks replaced, dropped or appended; the VP8X flags follow what
// the output holds; every other chunk copied as it was.
#include "base/byte_reader.hpp"
#include "writer/container_writers.hpp"

namespace metaweft::writer::webp_writer {
namespace {

constexpr std::uint8_t kExifFlag = 0x08, kXmpFlag = 0x04, kAlphaFlag = 0x10;

Error not_webp() { return Error::invalid_data("not a WebP file"); }

void put_le(Bytes& out, std::uint64_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

void write_riff_chunk(Bytes& out, std::string_view type, ByteView body) {
  out.insert(out.end(), type.begin(), type.end());
  put_le(out, body.size(), 4);
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() & 1) out.push_back(0);
}

struct Chunk {
  std::string_view type;
  std::uint64_t start;  // of the header
  ByteView body;
  std::uint64_t end;    // past the pad byte, or the data's end when the pad byte is missing
};

// The chunks after the 12-byte header and where the walk stopped; a chunk running past the
// end of the file is damage.
Result<std::pair<std::vector<Chunk>, std::uint64_t>> walk(ByteView d) {
  std::vector<Chunk> chunks;
  std::uint64_t pos = 12;
  while (in_range(d.size(), pos, 8)) {
    const std::uint32_t size = *get_u32le(d, pos + 4);
    auto body = sub_span(d, pos + 8, size);
    if (!body) return Error::invalid_data("WebP chunk runs past the end of the file");
    std::uint64_t end = pos + 8 + size;
    if ((size & 1) && end < d.size()) ++end;
    chunks.push_back({as_chars(d.subspan(pos, 4)), pos, *body, end});
    pos = end;
  }
  return std::pair{std::move(chunks), pos};
}

// A VP8X chunk body for a simple file: canvas and alpha from its image chunk's header.
Result<Bytes> vp8x_for(const Chunk& image) {
  const ByteView b = image.body;
  std::uint32_t w = 0, h = 0;
  std::uint8_t flags = 0;
  if (image.type == "VP8 ") {
    if (b.size() < 10 || b[3] != 0x9D || b[4] != 0x01 || b[5] != 0x2A)
      return Error::invalid_data("unreadable VP8 frame header");
    w = *get_u16le(b, 6) & 0x3FFF;
    h = *get_u16le(b, 8) & 0x3FFF;
  } else {
    if (b.size() < 5 || b[0] != 0x2F) return Error::invalid_data("unreadable VP8L header");
    const std::uint32_t bits = *get_u32le(b, 1);
    w = (bits & 0x3FFF) + 1;
    h = ((bits >> 14) & 0x3FFF) + 1;
    if (bits & (1u << 28)) flags |= kAlphaFlag;
  }
  if (w == 0 || h == 0) return Error::invalid_data("unreadable VP8 frame header");
  Bytes body{flags, 0, 0, 0};
  put_le(body, w - 1, 3);
  put_le(body, h - 1, 3);
  return body;
}

}  // namespace

std::optional<std::string> current_xmp(ByteView data) {
  if (data.size() < 12 || !has_bytes_at(data, 0, "RIFF") || !has_bytes_at(data, 8, "WEBP")) return std::nullopt;
  auto w = walk(data);
  if (!w) return std::nullopt;
  for (const auto& c : w->first)
    if (c.type == "XMP ") return std::string(as_chars(c.body));
  return std::nullopt;
}

Result<Bytes> write_webp(ByteView data, const std::optional<Bytes>& exif,
                         const std::optional<std::string>& xmp, bool remove_exif, bool remove_xmp) {
  if (data.size() < 12 || !has_bytes_at(data, 0, "RIFF") || !has_bytes_at(data, 8, "WEBP")) return not_webp();
  auto walked = walk(data);
  if (!walked) return std::move(walked).error();
  const auto& [chunks, stop] = *walked;
  const bool put_exif = exif && !remove_exif;
  const bool put_xmp = xmp && !remove_xmp;
  const ByteView xmp_bytes = xmp ? as_bytes(*xmp) : ByteView{};

  Bytes out(data.begin(), data.begin() + 12);
  std::optional<std::size_t> vp8x_at;  // of the flags byte in `out`
  bool has_exif = false, has_xmp = false, wrote_exif = false, wrote_xmp = false, any_vp8x = false;
  const Chunk* image = nullptr;
  // A last odd chunk without its pad byte gets one before anything is appended after it.
  bool pad_owed = false;
  auto put = [&](std::string_view type, ByteView body) {
    if (pad_owed) out.push_back(0);
    pad_owed = false;
    write_riff_chunk(out, type, body);
  };
  for (const auto& c : chunks) {
    if (!image && (c.type == "VP8 " || c.type == "VP8L")) image = &c;
    if (c.type == "EXIF") {
      if (remove_exif) continue;
      has_exif = true;
      if (put_exif) {
        put("EXIF", *exif);
        wrote_exif = true;
        continue;
      }
    } else if (c.type == "XMP ") {
      if (remove_xmp) continue;
      has_xmp = true;
      if (put_xmp) {
        put("XMP ", xmp_bytes);
        wrote_xmp = true;
        continue;
      }
    } else if (c.type == "VP8X") {
      if (!any_vp8x && c.body.size() >= 4) vp8x_at = out.size() + 8;
      any_vp8x = true;
    }
    out.insert(out.end(), data.begin() + c.start, data.begin() + c.end);
    pad_owed = c.end - c.start == 8 + c.body.size() && (c.body.size() & 1);
  }
  if (put_exif && !wrote_exif) put("EXIF", *exif);
  if (put_xmp && !wrote_xmp) put("XMP ", xmp_bytes);
  has_exif |= put_exif;
  has_xmp |= put_xmp;
  // Bytes too few for a chunk header stay at the end.
  out.insert(out.end(), data.begin() + stop, data.end());

  if (vp8x_at) {
    std::uint8_t& flags = out[*vp8x_at];
    flags = std::uint8_t((flags & ~(kExifFlag | kXmpFlag)) | (has_exif ? kExifFlag : 0) | (has_xmp ? kXmpFlag : 0));
  } else if (!any_vp8x && image && (has_exif || has_xmp)) {
    // Metadata chunks need the extended format.
    auto body = vp8x_for(*image);
    if (!body) return std::move(body).error();
    (*body)[0] |= std::uint8_t((has_exif ? kExifFlag : 0) | (has_xmp ? kXmpFlag : 0));
    Bytes chunk;
    write_riff_chunk(chunk, "VP8X", *body);
    out.insert(out.begin() + 12, chunk.begin(), chunk.end());
  }
  if (out.size() - 8 > UINT32_MAX) return Error::invalid_data("WebP file would pass 4 GiB");
  const std::uint64_t riff = out.size() - 8;
  for (int i = 0; i < 4; ++i) out[4 + i] = std::uint8_t(riff >> (8 * i));
  return out;
}

}  // namespace metaweft::writer::webp_writer
