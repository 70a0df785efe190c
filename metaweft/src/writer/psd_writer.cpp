// Photoshop documents: only the image-resources section is rebuilt; the header, the colour-mode
// data and everything after the section (layers, pixels) are copied byte for byte.

#include <algorithm>

#include "base/byte_reader.hpp"
#include "base/md5.hpp"
#include "writer/container_writers.hpp"

namespace metaweft::writer::psd_writer {

namespace {

constexpr std::uint16_t kIptc = 0x0404, kXmp = 0x0424, kIptcDigest = 0x0425;

struct Block {
  std::uint64_t start = 0, end = 0;  // the whole block, pad byte included (clipped at the section)
  std::uint64_t data = 0, size = 0;  // its data
  std::uint16_t id = 0;
};

struct Layout {
  std::uint64_t section = 0, section_end = 0;  // the resources, after their length field
  std::vector<Block> blocks;
  std::uint64_t walked_to = 0;  // the walk's end: the bytes from here to section_end stay as they are
};

Result<Layout> layout_of(ByteView d) {
  if (d.size() < 26 || !has_bytes_at(d, 0, "8BPS")) return Error::invalid_data("not a PSD file");
  if (d.size() < 30) return Error::invalid_data("truncated PSD");
  const std::uint64_t l1 = *get_u32be(d, 26);
  if (!in_range(d.size(), 30, l1 + 4)) return Error::invalid_data("truncated PSD");
  Layout l;
  l.section = 34 + l1;
  const std::uint64_t l2 = *get_u32be(d, 30 + l1);
  if (!in_range(d.size(), l.section, l2)) return Error::invalid_data("truncated PSD");
  l.section_end = l.section + l2;

  std::uint64_t pos = l.section;
  while (l.section_end - pos >= 12) {
    // The same signatures the reader steps over: a resource behind them is still found.
    if (!has_bytes_at(d, pos, "8BIM") && !has_bytes_at(d, pos, "AgHg") && !has_bytes_at(d, pos, "PHUT"))
      break;
    const std::uint64_t n = d[pos + 6];
    const std::uint64_t size_at = pos + 6 + (n % 2 == 0 ? n + 2 : n + 1);
    if (size_at > l.section_end || l.section_end - size_at < 4) break;
    const std::uint64_t size = *get_u32be(d, size_at);
    const std::uint64_t data = size_at + 4;
    if (size > l.section_end - data) break;
    const std::uint64_t end = std::min(data + size + (size & 1), l.section_end);
    l.blocks.push_back({pos, end, data, size, *get_u16be(d, pos + 4)});
    pos = end;
  }
  l.walked_to = pos;
  return l;
}

void append(Bytes& out, ByteView d, std::uint64_t from, std::uint64_t to) {
  out.insert(out.end(), d.begin() + static_cast<std::ptrdiff_t>(from), d.begin() + static_cast<std::ptrdiff_t>(to));
}

void put_u32be(Bytes& out, std::uint64_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// "8BIM", the id, an empty name, the size, the data and its pad byte.
void write_irb_block(Bytes& out, std::uint16_t id, ByteView data) {
  out.insert(out.end(), {'8', 'B', 'I', 'M', std::uint8_t(id >> 8), std::uint8_t(id), 0, 0});
  put_u32be(out, data.size());
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() & 1) out.push_back(0);
}

}  // namespace

Result<jpeg_writer::CurrentBlocks> current_blocks(ByteView data) {
  auto l = layout_of(data);
  if (!l) return std::move(l).error();
  jpeg_writer::CurrentBlocks cur;
  for (const Block& b : l->blocks) {
    const auto body = data.subspan(b.data, b.size);
    if (b.id == kXmp && !cur.xmp) cur.xmp = std::string(as_chars(body));
    if (b.id == kIptc) cur.iptc.insert(cur.iptc.end(), body.begin(), body.end());
  }
  return cur;
}

Result<Bytes> write_psd(ByteView data, const std::optional<Bytes>& iptc,
                        const std::optional<std::string>& xmp) {
  auto l = layout_of(data);
  if (!l) return std::move(l).error();

  Bytes section;
  bool wrote_iptc = false, wrote_xmp = false;
  for (const Block& b : l->blocks) {
    if (b.id == kXmp && xmp) {
      write_irb_block(section, kXmp, as_bytes(*xmp));
      wrote_xmp = true;
    } else if (b.id == kIptc && iptc) {
      // All old IPTC resources were merged into the one new block.
      if (!wrote_iptc) write_irb_block(section, kIptc, *iptc);
      wrote_iptc = true;
    } else if (b.id == kIptcDigest && iptc) {
      append(section, data, b.start, b.data - 4);  // signature, id and name stay
      const auto digest = md5::md5(*iptc);
      put_u32be(section, digest.size());
      section.insert(section.end(), digest.begin(), digest.end());
    } else {
      append(section, data, b.start, b.end);
    }
  }
  if (iptc && !wrote_iptc) write_irb_block(section, kIptc, *iptc);
  if (xmp && !wrote_xmp) write_irb_block(section, kXmp, as_bytes(*xmp));
  append(section, data, l->walked_to, l->section_end);
  if (section.size() > 0xFFFFFFFFu) return Error::invalid_data("PSD image resources too large");

  Bytes out;
  out.reserve(data.size() - (l->section_end - l->section) + section.size());
  append(out, data, 0, l->section - 4);
  put_u32be(out, section.size());
  out.insert(out.end(), section.begin(), section.end());
  append(out, data, l->section_end, data.size());
  return out;
}

}  // namespace metaweft::writer::psd_writer
