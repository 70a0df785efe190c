#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::mrc {

// An MRC image: header and extended-header tags.
Result<std::vector<Tag>> read_mrc(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::mrc
