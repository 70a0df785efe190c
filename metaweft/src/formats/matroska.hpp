#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::matroska {

// A Matroska or WebM file: segment information, track and tag tags.
Result<std::vector<Tag>> read_matroska(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::matroska
