#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::mrw {

// A Minolta MRW file: block tags and its embedded TIFF block.
Result<std::vector<Tag>> read_mrw(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::mrw
