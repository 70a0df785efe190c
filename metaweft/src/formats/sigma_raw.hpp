#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::sigma_raw {

// A Sigma X3F file ("FOVb" header).
Result<std::vector<Tag>> read_x3f(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::sigma_raw
