#pragma once
// EXIF block building and the entry encoders the write road uses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "metaweft/value.hpp"

namespace metaweft::writer::exif_writer {

struct IfdEntry {
  Bytes data;               // the value, already in the target byte order
  std::uint16_t tag = 0;
  std::uint8_t format = 0;  // TIFF field type 1..12
  friend bool operator==(const IfdEntry&, const IfdEntry&) = default;
};

// A TIFF-structured block: IFD0 with pointers to the Exif and GPS directories when those are
// not empty, entries sorted by tag id. Never fails.
Bytes build_exif(const std::vector<IfdEntry>& ifd0, const std::vector<IfdEntry>& exif,
                 const std::vector<IfdEntry>& gps, bool big_endian);

// One directory at offset `dir_offset` of the block: (count and entries, value area).
std::pair<Bytes, Bytes> build_ifd(const std::vector<IfdEntry>& entries, bool big_endian,
                                  std::uint32_t dir_offset);

Bytes encode_u16(std::uint16_t v, bool big_endian);
Bytes encode_u32(std::uint32_t v, bool big_endian);
Bytes encode_ascii(std::string_view text);
Bytes encode_urational(std::uint32_t num, std::uint32_t den, bool big_endian);
Bytes encode_srational(std::int32_t num, std::int32_t den, bool big_endian);

}  // namespace metaweft::writer::exif_writer
