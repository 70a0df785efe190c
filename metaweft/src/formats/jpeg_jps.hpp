#pragma once
// JPS stereo descriptor in APP3 ("_JPSJPS_").

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// The whole payload (at least 14 bytes). Never fails.
std::vector<Tag> parse_jps(std::span<const std::uint8_t> payload);

}  // namespace metaweft::formats::jpeg
