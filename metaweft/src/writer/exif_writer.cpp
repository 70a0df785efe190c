/*
 * Encodes values into TIFF bytes and assembles EXIF blocks. build_ifd lays out one directory whose
 * values over four bytes go to an area right after it, with offsets counted from the block start.
 * build_exif writes the header and IFD0 with zeroed sub-directory pointers, then appends the Exif
 * and GPS directories and patches those pointers to where each one begins.
 */
#include "writer/exif_writer.hpp"

#include <algorithm>

namespace metaweft::writer::exif_writer {

Bytes encode_u16(std::uint16_t v, bool big_endian) {
  if (big_endian) return {std::uint8_t(v >> 8), std::uint8_t(v)};
  return {std::uint8_t(v), std::uint8_t(v >> 8)};
}

Bytes encode_u32(std::uint32_t v, bool big_endian) {
  if (big_endian) return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
  return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

Bytes encode_ascii(std::string_view text) {
  Bytes b(text.begin(), text.end());
  b.push_back(0);
  return b;
}

Bytes encode_urational(std::uint32_t num, std::uint32_t den, bool big_endian) {
  Bytes b;
  for (std::uint32_t v : {num, den}) {
    const Bytes x = encode_u32(v, big_endian);
    b.insert(b.end(), x.begin(), x.end());
  }
  return b;
}

}  // namespace metaweft::writer::exif_writer

namespace metaweft::writer::exif_writer {
namespace {

// An unknown type counts as one byte, so its count equals its byte length.
std::uint32_t type_size(std::uint8_t t) {
  switch (t) {
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: case 13: return 4;
    case 5: case 10: case 12: return 8;
    default: return 1;
  }
}

void put32(Bytes& b, std::size_t at, std::uint32_t v, bool be) {
  for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(be ? v >> (8 * (3 - i)) : v >> (8 * i));
}
void append32(Bytes& b, std::uint32_t v, bool be) {
  b.resize(b.size() + 4);
  put32(b, b.size() - 4, v, be);
}
void append16(Bytes& b, std::uint16_t v, bool be) {
  auto x = encode_u16(v, be);
  b.insert(b.end(), x.begin(), x.end());
}

std::vector<IfdEntry> sorted(std::vector<IfdEntry> v) {
  // A stable sort keeps entries with the same tag in their given order.
  std::stable_sort(v.begin(), v.end(), [](const IfdEntry& a, const IfdEntry& b) { return a.tag < b.tag; });
  return v;
}

}  // namespace

Bytes encode_srational(std::int32_t num, std::int32_t den, bool big_endian) {
  return encode_urational(static_cast<std::uint32_t>(num), static_cast<std::uint32_t>(den), big_endian);
}

std::pair<Bytes, Bytes> build_ifd(const std::vector<IfdEntry>& entries, bool be, std::uint32_t d) {
  const std::uint32_t n = static_cast<std::uint32_t>(entries.size());
  Bytes dir, area;
  append16(dir, static_cast<std::uint16_t>(n), be);
  // Skips the entry count, twelve bytes per entry and the four-byte next-directory offset; with d
  // = 8 and 3 entries the area starts at 50.
  const std::uint32_t area_start = d + 2 + 12 * n + 4;
  for (const auto& e : entries) {
    append16(dir, e.tag, be);
    append16(dir, e.format, be);
    // Example: a 16-byte rational value (type 5, size 8) gets count 2.
    append32(dir, static_cast<std::uint32_t>(e.data.size() / type_size(e.format)), be);
    // Values of four bytes or less sit in the entry, left-aligned and zero-padded.
    if (e.data.size() <= 4) {
      Bytes field(4, 0);
      std::copy(e.data.begin(), e.data.end(), field.begin());
      dir.insert(dir.end(), field.begin(), field.end());
    } else {
      append32(dir, area_start + static_cast<std::uint32_t>(area.size()), be);
      area.insert(area.end(), e.data.begin(), e.data.end());
      // Odd lengths are padded so the next value starts on an even offset.
      if (e.data.size() & 1) area.push_back(0);
    }
  }
  return {std::move(dir), std::move(area)};
}

Bytes build_exif(const std::vector<IfdEntry>& ifd0, const std::vector<IfdEntry>& exif,
                 const std::vector<IfdEntry>& gps, bool be) {
  // An eight-byte header whose first-directory offset is 8.
  Bytes b = be ? Bytes{'M', 'M', 0, 42, 0, 0, 0, 8} : Bytes{'I', 'I', 42, 0, 8, 0, 0, 0};
  std::vector<IfdEntry> first = ifd0;
  // Four zero bytes hold the place of the offset that link writes in later.
  if (!exif.empty()) first.push_back({Bytes(4, 0), 0x8769, 4});
  if (!gps.empty()) first.push_back({Bytes(4, 0), 0x8825, 4});
  first = sorted(std::move(first));
  auto append_ifd = [&](const std::vector<IfdEntry>& entries) {
    auto [dir, area] = build_ifd(entries, be, static_cast<std::uint32_t>(b.size()));
    b.insert(b.end(), dir.begin(), dir.end());
    // The next-directory offset is 0 and sits between directory and area, as area_start assumes.
    append32(b, 0, be);
    b.insert(b.end(), area.begin(), area.end());
  };
  append_ifd(first);
  auto link = [&](std::uint16_t pointer_tag, const std::vector<IfdEntry>& sub) {
    if (sub.empty()) return;
    for (std::size_t i = 0; i < first.size(); ++i)
      if (first[i].tag == pointer_tag) put32(b, 18 + 12 * i, static_cast<std::uint32_t>(b.size()), be);
    append_ifd(sorted(sub));
  };
  // The Exif directory is appended before the GPS one.
  link(0x8769, exif);
  link(0x8825, gps);
  return b;
}

}  // namespace metaweft::writer::exif_writer
