#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::audible {

// An Audible audiobook: title, author and narrator tags.
Result<std::vector<Tag>> read_audible(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::audible
