#pragma once
// TIFF-style "Meta" directory in APP3.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/byte_reader.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// The bytes after the 6-byte identifier. Never fails.
std::vector<Tag> parse_meta_ifd(std::span<const std::uint8_t> data);
// The text of one entry's value of `size` bytes at `pos` in `data`, by its TIFF type.
std::string meta_ifd_value_string(ByteSpan data, std::uint64_t pos, std::uint64_t size, std::uint16_t type,
                                  std::uint32_t count, Endian order);

}  // namespace metaweft::formats::jpeg
