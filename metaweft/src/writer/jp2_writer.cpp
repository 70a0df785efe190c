// JPEG 2000 and JPEG XL box writer: the file's XMP boxes get the new packet in place, a file
// without one gains a box; every other box is copied as it was.
#include <algorithm>

#include "base/byte_reader.hpp"
#include "formats/jp2.hpp"
#include "writer/container_writers.hpp"

namespace metaweft::writer::jp2_writer {
namespace {

constexpr std::uint8_t kXmpUuid[16] = {0xBE, 0x7A, 0xCF, 0xCB, 0x97, 0xA9, 0x42, 0xE8,
                                       0x9C, 0x71, 0x99, 0x94, 0x91, 0xE3, 0xAF, 0xAC};
constexpr std::string_view kJp2Sig("\0\0\0\x0CjP  ", 8), kJxlSig("\0\0\0\x0CJXL ", 8);

struct Box {
  std::uint64_t start, end;
  std::string_view type;
  ByteView body;
  bool size_zero;
};

struct Layout {
  bool jxl = false;
  std::uint64_t first = 0;  // where the walk starts (after a signature box)
  std::vector<Box> boxes;
  std::uint64_t stop = 0;   // where fewer than 8 bytes were left
};

Result<Layout> walk(ByteView d) {
  if (d.size() < 12) return Error::invalid_data("file too small");
  Layout l;
  l.jxl = has_bytes_at(d, 0, kJxlSig);
  if (!l.jxl && has_bytes_at(d, 0, "\xFF\x0A"))
    return Error::invalid_data("a bare JPEG XL codestream has no place for metadata");
  l.first = l.jxl || has_bytes_at(d, 0, kJp2Sig) ? 12 : 0;
  std::uint64_t pos = l.first;
  while (d.size() - pos >= 8) {
    const std::uint32_t size32 = *get_u32be(d, pos);
    const std::uint64_t size = size32 == 0 ? d.size() - pos : size32;
    if (size32 == 1) return Error::invalid_data("boxes with a 64-bit size are not supported");
    if (size < 8 || size > d.size() - pos) return Error::invalid_data("damaged box structure");
    l.boxes.push_back({pos, pos + size, as_chars(d.subspan(pos + 4, 4)), d.subspan(pos + 8, size - 8), size32 == 0});
    pos += size;
  }
  l.stop = pos;
  return l;
}

bool is_xmp_text(ByteView b) {
  const std::string_view t = as_chars(b);
  return t.find("<x:xmpmeta") != t.npos || t.find("<x:xapmeta") != t.npos || t.find("<?xpacket") != t.npos;
}
bool is_xmp_uuid(const Box& b) {
  return b.type == "uuid" && b.body.size() > 16 && std::equal(kXmpUuid, kXmpUuid + 16, b.body.begin());
}
bool is_xmp_xml(const Box& b) { return b.type == "xml " && is_xmp_text(b.body); }
bool is_xmp_brob(const Layout& l, const Box& b) {
  return l.jxl && b.type == "brob" && b.body.size() >= 4 &&
         (has_bytes_at(b.body, 0, "xml ") || has_bytes_at(b.body, 0, "XML "));
}

void put_box(Bytes& out, std::string_view type, std::initializer_list<ByteView> parts) {
  std::uint64_t size = 8;
  for (auto p : parts) size += p.size();
  out.insert(out.end(), {std::uint8_t(size >> 24), std::uint8_t(size >> 16), std::uint8_t(size >> 8), std::uint8_t(size)});
  out.insert(out.end(), type.begin(), type.end());
  for (auto p : parts) out.insert(out.end(), p.begin(), p.end());
}

}  // namespace

Result<std::optional<std::string>> current_xmp(ByteView data) {
  auto l = walk(data);
  if (!l) return std::move(l).error();
  for (const Box& b : l->boxes) {
    if (is_xmp_uuid(b)) return std::optional<std::string>(as_chars(b.body.subspan(16)));
    if (is_xmp_xml(b)) return std::optional<std::string>(as_chars(b.body));
    if (is_xmp_brob(*l, b)) {
      auto raw = formats::jp2::decompress_brob(b.body.subspan(4), false);
      if (!raw) return Error::invalid_data("the file's compressed XMP box does not decompress");
      return std::optional<std::string>(as_chars(*raw));
    }
  }
  return std::optional<std::string>();
}

Result<Bytes> write_jp2(ByteView data, const std::optional<std::string>& xmp, const std::optional<Bytes>& exif) {
  // Nothing to write: nothing to refuse either (a bare codestream included).
  if (!xmp && !exif) return Bytes(data.begin(), data.end());
  auto walked = walk(data);
  if (!walked) return std::move(walked).error();
  const Layout& l = *walked;
  const ByteView packet = xmp ? as_bytes(*xmp) : ByteView{};
  if (packet.size() + 24 > UINT32_MAX || (exif && exif->size() + 12 > UINT32_MAX))
    return Error::invalid_data("metadata too large for a box");

  Bytes out(data.begin(), data.begin() + l.first);
  const bool has_packet_box = std::any_of(l.boxes.begin(), l.boxes.end(), [&](const Box& x) {
    return is_xmp_uuid(x) || is_xmp_xml(x) || is_xmp_brob(l, x);
  });
  // A JPEG XL file made from a JPEG rebuilds that JPEG's XMP and EXIF segments from these boxes
  // byte for byte; a new box beside them is harmless, a changed one breaks the rebuild.
  const bool jpeg_reconstruction = l.jxl && std::any_of(l.boxes.begin(), l.boxes.end(), [](const Box& x) {
    return x.type == "jbrd" || (x.type == "brob" && has_bytes_at(x.body, 0, "jbrd"));
  });
  if (jpeg_reconstruction && ((xmp && has_packet_box) ||
                              (exif && std::any_of(l.boxes.begin(), l.boxes.end(), [](const Box& x) {
                                 return x.type == "Exif";
                               }))))
    return Error::unsupported_file_type(
        "changing the metadata of a JPEG XL file that keeps its original JPEG is not supported: "
        "the original JPEG could no longer be restored");
  auto add_packet = [&] {
    // JPEG XL readers look for "xml " boxes; JPEG 2000 ones for the XMP uuid box.
    if (l.jxl) put_box(out, "xml ", {packet});
    else put_box(out, "uuid", {ByteView(kXmpUuid), packet});
  };
  for (const Box& b : l.boxes) {
    // A last box running to the end would swallow a box added after it.
    if (b.size_zero && xmp && !has_packet_box) add_packet();
    if (xmp && is_xmp_uuid(b)) {
      put_box(out, "uuid", {ByteView(kXmpUuid), packet});
    } else if (xmp && (is_xmp_xml(b) || is_xmp_brob(l, b))) {
      put_box(out, "xml ", {packet});
    } else if (exif && b.type == "Exif") {
      static constexpr std::uint8_t kZero[4] = {0, 0, 0, 0};
      put_box(out, "Exif", {ByteView(kZero), ByteView(*exif)});
    } else {
      out.insert(out.end(), data.begin() + b.start, data.begin() + b.end);
    }
  }
  if (xmp && !has_packet_box && !(l.boxes.size() && l.boxes.back().size_zero)) add_packet();
  // Too few for a box header: kept at the end.
  out.insert(out.end(), data.begin() + l.stop, data.end());
  return out;
}

}  // namespace metaweft::writer::jp2_writer
