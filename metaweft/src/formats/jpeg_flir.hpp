#pragma once
// FLIR thermal-camera records carried in APP1 "FLIR" segments.

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// The joined FFF/AFF block of a complete set of FLIR chunks into tags. Never fails.
std::vector<Tag> decode_flir_fff(std::span<const std::uint8_t> block);

}  // namespace metaweft::formats::jpeg
