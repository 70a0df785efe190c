#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::m2ts {

// An MPEG-2 transport stream; every packet is scanned only with extract_embedded.
Result<std::vector<Tag>> read_m2ts(std::span<const std::uint8_t> data, bool extract_embedded);

}  // namespace metaweft::formats::m2ts
