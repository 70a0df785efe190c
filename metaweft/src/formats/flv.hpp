#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::flv {

// A Flash Video file: header, codec and on-metadata tags.
Result<std::vector<Tag>> read_flv(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::flv
