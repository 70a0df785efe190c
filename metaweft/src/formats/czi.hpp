#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::czi {

// A Zeiss CZI file: header and metadata tags.
Result<std::vector<Tag>> read_czi(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::czi
