#pragma once
// FLIR thermal-camera records carried in APP1 "FLIR" segments.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// The joined FFF/AFF block of a complete set of FLIR chunks into tags. Never fails.
std::vector<Tag> decode_flir_fff(std::span<const std::uint8_t> block);

// Eight significant digits of the widened float: fixed notation for decimal exponents -4..7,
// else "d.ddddddde<exp>"; "NaN", "inf", "-inf" for the non-finite values.
std::string float8g(float x);

}  // namespace metaweft::formats::jpeg
