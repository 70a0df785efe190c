#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::flir_fpf {

// A FLIR FPF thermal image file.
Result<std::vector<Tag>> read_fpf(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::flir_fpf
