/*
 * Splits a Photoshop image-resource stream into whole records and builds new ones in the same
 * shape. parse walks records from offset 0, accepts five signatures, and stops cleanly only at
 * trailing zero bytes; other stray bytes make the stream damaged. Each Resource keeps its exact
 * bytes in raw, so writing back is concatenation, with data_offset and data_size locating the
 * payload. make lays out an 8BIM record as parse would read it.
 */
#include "writer/psd_resources.hpp"

#include "base/byte_reader.hpp"

namespace metaweft::writer::psd_resources {

Result<std::vector<Resource>> parse(std::span<const std::uint8_t> d) {
  std::vector<Resource> out;
  std::uint64_t pos = 0;
  while (pos < d.size()) {
    // Fewer than 12 bytes cannot hold a signature, id, shortest name (2 bytes) and size.
    if (d.size() - pos < 12) {
      // Trailing padding is tolerated; anything else is a damaged record.
      for (std::uint64_t i = pos; i < d.size(); ++i)
        if (d[i] != 0) return Error::invalid_data("damaged Photoshop resources");
      break;
    }
    if (!(has_bytes_at(d, pos, "8BIM") || has_bytes_at(d, pos, "PHUT") ||
          has_bytes_at(d, pos, "AgHg") || has_bytes_at(d, pos, "DCSR") ||
          has_bytes_at(d, pos, "MeSa"))) {
      bool zeros = true;
      for (std::uint64_t i = pos; i < d.size(); ++i) zeros = zeros && d[i] == 0;
      if (zeros) break;
      return Error::invalid_data("damaged Photoshop resources");
    }
    Resource r;
    r.id = *get_u16be(d, pos + 4);
    const std::uint64_t name_len = *get_u8(d, pos + 6);
    // The name is a Pascal string padded, with its length byte, to an even total: length 0 takes 2
    // bytes, 3 takes 4, and 4 takes 6.
    const std::uint64_t name_total = (name_len + 1 + 1) & ~std::uint64_t(1);
    auto size = get_u32be(d, pos + 6 + name_total);
    if (!size) return Error::invalid_data("damaged Photoshop resources");
    r.data_size = *size;
    const std::uint64_t data_at = pos + 6 + name_total + 4;
    // The data is padded to an even length, so 5 bytes occupy 6.
    const std::uint64_t padded = (std::uint64_t(*size) + 1) & ~std::uint64_t(1);
    std::uint64_t end = data_at + padded;
    if (!in_range(d.size(), data_at, *size)) return Error::invalid_data("damaged Photoshop resources");
    if (end > d.size()) end = d.size();  // a missing last pad byte is tolerated
    r.raw.assign(d.begin() + pos, d.begin() + end);
    r.data_offset = data_at - pos;
    out.push_back(std::move(r));
    pos = end;
  }
  return out;
}

Resource make(std::uint16_t id, std::span<const std::uint8_t> data) {
  Resource r;
  r.id = id;
  // The empty name is two zero bytes (length and pad), so the size sits at 8 and data_offset comes
  // out 12. Odd data gets one pad byte.
  r.raw = {'8', 'B', 'I', 'M', std::uint8_t(id >> 8), std::uint8_t(id), 0, 0};
  const auto n = static_cast<std::uint32_t>(data.size());
  r.raw.insert(r.raw.end(), {std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)});
  r.data_offset = r.raw.size();
  r.data_size = n;
  r.raw.insert(r.raw.end(), data.begin(), data.end());
  if (n & 1) r.raw.push_back(0);
  return r;
}

}  // namespace metaweft::writer::psd_resources
