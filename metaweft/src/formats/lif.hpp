#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::lif {

// A Leica LIF file: tags of its XML block.
Result<std::vector<Tag>> read_lif(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::lif
