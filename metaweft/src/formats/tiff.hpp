#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::tiff {

Result<std::vector<Tag>> read_tiff(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::tiff
