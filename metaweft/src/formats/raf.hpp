#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::raf {

// A Fujifilm RAF file: header tags and those of its embedded JPEG.
Result<std::vector<Tag>> read_raf(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::raf
