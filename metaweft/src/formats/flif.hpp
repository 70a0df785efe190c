#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::flif {

// A FLIF image: header and metadata-chunk tags.
Result<std::vector<Tag>> read_flif(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::flif
