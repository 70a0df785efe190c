#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::rawzor {

// A Rawzor compressed raw: header tags.
Result<std::vector<Tag>> read_rawzor(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::rawzor
