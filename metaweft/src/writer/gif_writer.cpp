// GIF writer: one comment extension right after the screen descriptor and colour table; the
// file's own comments are dropped, every other block copied as it was.
#include "base/byte_reader.hpp"
#include "writer/container_writers.hpp"

namespace metaweft::writer::gif_writer {
namespace {

std::uint64_t table_size(std::uint8_t packed) { return (packed & 0x80) ? 3ull << ((packed & 7) + 1) : 0; }

// Position after the data sub-blocks starting at `pos` and their terminator; nullopt when the
// data ends first.
std::optional<std::uint64_t> skip_sub_blocks(ByteView d, std::uint64_t pos) {
  while (pos < d.size()) {
    const std::uint8_t n = d[pos];
    if (n == 0) return pos + 1;
    pos += 1 + std::uint64_t(n);
  }
  return std::nullopt;
}

}  // namespace

Result<Bytes> write_gif(ByteView data, const std::optional<std::string>& comment) {
  if (data.size() < 13 || !has_bytes_at(data, 0, "GIF8")) return Error::invalid_data("not a GIF file");
  const std::uint64_t header = 13 + table_size(data[10]);
  if (header > data.size()) return Error::invalid_data("GIF colour table runs past the end of the file");
  if (!comment) return Bytes(data.begin(), data.end());

  Bytes out(data.begin(), data.begin() + header);
  out.insert(out.end(), {0x21, 0xFE});
  for (std::size_t at = 0; at < comment->size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, comment->size() - at);
    out.push_back(std::uint8_t(n));
    out.insert(out.end(), comment->begin() + at, comment->begin() + at + n);
  }
  out.push_back(0);

  std::uint64_t pos = header;
  while (pos < data.size()) {
    std::optional<std::uint64_t> end;
    bool keep = true;
    if (data[pos] == 0x21 && pos + 1 < data.size()) {
      keep = data[pos + 1] != 0xFE;
      end = skip_sub_blocks(data, pos + 2);
    } else if (data[pos] == 0x2C && in_range(data.size(), pos, 10)) {
      const std::uint64_t lzw = pos + 10 + table_size(data[pos + 9]);
      if (lzw < data.size()) end = skip_sub_blocks(data, lzw + 1);
    } else if (data[pos] == 0x3B) {
      end = data.size();
    }
    // Anything else, or a block cut off by the end: the rest is copied as it stands.
    if (!end) {
      end = data.size();
      keep = true;
    }
    if (keep) out.insert(out.end(), data.begin() + pos, data.begin() + *end);
    pos = *end;
  }
  return out;
}

}  // namespace metaweft::writer::gif_writer
