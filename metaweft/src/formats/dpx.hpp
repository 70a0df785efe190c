#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::dpx {

// A DPX image: header tags.
Result<std::vector<Tag>> read_dpx(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::dpx
