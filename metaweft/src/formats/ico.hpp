#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::ico {

// A Windows icon or cursor file: image directory tags.
Result<std::vector<Tag>> read_ico(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::ico
