#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::pict {

// An Apple PICT image: size and resolution tags.
Result<std::vector<Tag>> read_pict(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::pict
