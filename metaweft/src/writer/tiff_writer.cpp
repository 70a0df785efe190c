// TIFF in-place updater: existing IFD0 and ExifIFD entries get new values; nothing else moves.
// Values that no longer fit are appended at the end of the file.
#include <algorithm>

#include "base/byte_reader.hpp"
#include "metadata/exif.hpp"
#include "writer/container_writers.hpp"

namespace metaweft::writer::tiff_writer {
namespace {

using exif_writer::IfdEntry;

std::uint64_t type_size(std::uint16_t type) {
  const std::uint64_t s = metadata::exif::field_type_size(type);
  return s == 0 ? 1 : s;
}

void put16(Bytes& b, std::size_t at, std::uint16_t v, Endian e) {
  if (e == Endian::Little) { b[at] = std::uint8_t(v); b[at + 1] = std::uint8_t(v >> 8); }
  else { b[at] = std::uint8_t(v >> 8); b[at + 1] = std::uint8_t(v); }
}
void put32(Bytes& b, std::size_t at, std::uint32_t v, Endian e) {
  for (int i = 0; i < 4; ++i)
    b[at + i] = std::uint8_t(e == Endian::Little ? v >> (8 * i) : v >> (8 * (3 - i)));
}

using Range = std::pair<std::uint64_t, std::uint64_t>;

// The directory at `dir` as far as it lies in the buffer: count, whole entries (at most as
// many as the count says), next link.
std::optional<Range> directory(const Bytes& b, std::uint64_t dir, Endian e) {
  auto count = get_u16(b, dir, e);
  if (!count) return std::nullopt;
  const std::uint64_t n = std::min<std::uint64_t>(*count, (b.size() - dir - 2) / 12);
  return Range{dir, dir + 2 + 12 * n + 4};
}

// Offset of the first entry with `tag` in the directory.
std::optional<std::size_t> find_entry(const Bytes& b, std::optional<Range> dir, std::uint16_t tag, Endian e) {
  if (!dir) return std::nullopt;
  for (std::uint64_t at = dir->first + 2; at + 12 + 4 <= dir->second; at += 12)
    if (*get_u16(b, at, e) == tag) return static_cast<std::size_t>(at);
  return std::nullopt;
}

// Gives the entry at `at` the update's type, count and value. Fails only when the file would
// pass the 32-bit offset limit.
Result<bool> update_entry(Bytes& b, std::size_t at, const std::vector<Range>& structure,
                          const IfdEntry& u, Endian e) {
  const std::uint64_t old_size = std::uint64_t(*get_u32(b, at + 4, e)) * type_size(*get_u16(b, at + 2, e));
  const std::uint64_t old_off = *get_u32(b, at + 8, e);
  const std::uint64_t len = u.data.size();
  const std::uint64_t count = len / type_size(u.format);
  if (count > UINT32_MAX) return Error::invalid_data("TIFF value too large");
  if (len <= 4) {
    for (std::size_t i = 0; i < 4; ++i) b[at + 8 + i] = i < len ? u.data[i] : 0;
  } else if (old_size < len || !in_range(b.size(), old_off, old_size) ||
             std::any_of(structure.begin(), structure.end(),
                         [&](const Range& r) { return old_off < r.second && old_off + old_size > r.first; })) {
    // Grows, or the old value area is not in the file or lies over the header or a directory:
    // the value goes to the end, on an even offset as TIFF wants.
    const std::uint64_t start = b.size() + (b.size() & 1);
    const std::uint64_t end = start + len + (len & 1);
    if (end > UINT32_MAX) return Error::invalid_data("TIFF file would pass 4 GiB");
    b.resize(static_cast<std::size_t>(start), 0);
    b.insert(b.end(), u.data.begin(), u.data.end());
    if (len & 1) b.push_back(0);
    put32(b, at + 8, static_cast<std::uint32_t>(start), e);
  } else {
    std::copy(u.data.begin(), u.data.end(), b.begin() + static_cast<std::ptrdiff_t>(old_off));
    std::fill(b.begin() + static_cast<std::ptrdiff_t>(old_off + len),
              b.begin() + static_cast<std::ptrdiff_t>(old_off + old_size), 0);
  }
  put16(b, at + 2, u.format, e);
  put32(b, at + 4, static_cast<std::uint32_t>(count), e);
  return true;
}

}  // namespace

Result<TiffWrite> write_tiff(ByteView data, const std::vector<IfdEntry>& updates) {
  if (data.size() < 8) return Error::invalid_tiff_header();
  Endian e;
  if (has_bytes_at(data, 0, "II")) e = Endian::Little;
  else if (has_bytes_at(data, 0, "MM")) e = Endian::Big;
  else return Error::invalid_tiff_header();
  if (*get_u16(data, 2, e) != 42) return Error::invalid_tiff_header();

  TiffWrite out;
  out.bytes.assign(data.begin(), data.end());
  out.applied.assign(updates.size(), false);
  Bytes& b = out.bytes;
  const std::uint64_t ifd0 = *get_u32(data, 4, e);
  for (std::size_t i = 0; i < updates.size(); ++i) {
    const IfdEntry& u = updates[i];
    const auto ifd0_dir = directory(b, ifd0, e);
    std::vector<Range> structure{{0, 8}};
    if (ifd0_dir) structure.push_back(*ifd0_dir);
    std::optional<Range> exif_dir;
    if (auto ptr = find_entry(b, ifd0_dir, 0x8769, e)) {
      exif_dir = directory(b, *get_u32(b, *ptr + 8, e), e);
      if (exif_dir) structure.push_back(*exif_dir);
    }
    auto at = find_entry(b, ifd0_dir, u.tag, e);
    if (!at) at = find_entry(b, exif_dir, u.tag, e);
    if (!at) continue;
    auto r = update_entry(b, *at, structure, u, e);
    if (!r) return std::move(r).error();
    out.applied[i] = true;
  }
  return out;
}

}  // namespace metaweft::writer::tiff_writer
