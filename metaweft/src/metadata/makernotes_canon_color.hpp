/*
 * Declares the ColorData decoder, whose layout is chosen by the record's value count; fewer than
 * 50 values give no tags.
 */
#pragma once
// Canon ColorData (tag 0x4001).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::makernotes {

std::vector<Tag> decode_canon_color_data(std::span<const std::uint8_t> bytes,
                                         std::uint32_t count, bool big_endian);

}  // namespace metaweft::metadata::makernotes
