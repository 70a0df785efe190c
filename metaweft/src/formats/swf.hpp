#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::swf {

// A Shockwave Flash file: header and metadata tags.
Result<std::vector<Tag>> read_swf(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::swf
