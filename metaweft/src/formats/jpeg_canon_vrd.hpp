#pragma once
// Canon VRD recipe data (the "CANON OPTIONAL DATA" trailer).

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// The whole block, header and footer included. Never fails.
std::vector<Tag> parse_canon_vrd(std::span<const std::uint8_t> data);
// The version-1 edit record (at least 626 bytes): up to forty text tags.
std::vector<Tag> parse_vrd1(std::span<const std::uint8_t> record);

}  // namespace metaweft::formats::jpeg
