#pragma once
// Canon VRD recipe data (the "CANON OPTIONAL DATA" trailer).

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// The whole block, header and footer included. Never fails.
std::vector<Tag> parse_canon_vrd(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::jpeg
