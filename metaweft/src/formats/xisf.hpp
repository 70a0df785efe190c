#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::xisf {

// A PixInsight XISF image: XML header tags.
Result<std::vector<Tag>> read_xisf(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::xisf
