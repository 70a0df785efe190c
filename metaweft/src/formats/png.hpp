#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::png {

// A PNG or MNG file: header and chunk tags.
Result<std::vector<Tag>> read_png(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::png
