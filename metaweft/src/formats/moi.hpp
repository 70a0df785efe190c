#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::moi {

// A camcorder MOI information file.
Result<std::vector<Tag>> read_moi(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::moi
