#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::miff {

// A MIFF file: text header tags and its profiles.
Result<std::vector<Tag>> read_miff(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::miff
