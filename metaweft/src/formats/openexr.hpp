#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::openexr {

// An OpenEXR image: header attribute tags.
Result<std::vector<Tag>> read_openexr(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::openexr
