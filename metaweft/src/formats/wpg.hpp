#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::wpg {

// A WordPerfect Graphics file.
Result<std::vector<Tag>> read_wpg(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::wpg
