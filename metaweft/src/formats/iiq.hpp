#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::iiq {

// A Phase One IIQ file: TIFF tags and those of its own directory.
Result<std::vector<Tag>> read_iiq(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::iiq
