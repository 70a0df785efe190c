#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::mxf {

// An MXF file: tags of its header metadata packets.
Result<std::vector<Tag>> read_mxf(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::mxf
