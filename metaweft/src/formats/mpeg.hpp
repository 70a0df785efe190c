#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::mpeg {

// An MPEG-1/2 program or elementary stream: sequence and first audio header tags.
Result<std::vector<Tag>> read_mpeg(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::mpeg
