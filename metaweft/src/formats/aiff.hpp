#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::aiff {

// An AIFF or AIFC file: common-chunk, text-chunk and ID3 tags.
Result<std::vector<Tag>> read_aiff(std::span<const std::uint8_t> data);

// An 80-bit IEEE 754 extended float (10 bytes, big-endian); 0 for fewer bytes.
double decode_ieee_extended(std::span<const std::uint8_t> b);

}  // namespace metaweft::formats::aiff
