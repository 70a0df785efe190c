#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::bmp {

// A BMP file: header tags.
Result<std::vector<Tag>> read_bmp(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::bmp
