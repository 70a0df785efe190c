#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::ppm {

// A Netpbm PBM, PGM or PPM image or a Portable Float Map.
Result<std::vector<Tag>> read_ppm(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::ppm
