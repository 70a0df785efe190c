/*
 * Declares the two Canon AF record decoders, each taking the record bytes, its count of 16-bit
 * words and the byte order, and returning no tags when the count is too short for the head.
 */
#pragma once
// Canon AF information (tags 0x0012 and 0x0026).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::makernotes {

std::vector<Tag> decode_canon_afinfo(std::span<const std::uint8_t> bytes, std::uint32_t count,
                                     bool big_endian);
std::vector<Tag> decode_canon_afinfo2(std::span<const std::uint8_t> bytes, std::uint32_t count,
                                      bool big_endian);

}  // namespace metaweft::metadata::makernotes
