#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::riff {

// A RIFF file (AVI, WAVE, WebP): chunk tags.
Result<std::vector<Tag>> read_riff(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::riff
