#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::aac {

// An AAC ADTS stream: profile, sample rate and channel tags.
Result<std::vector<Tag>> read_aac(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::aac
