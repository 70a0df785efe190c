#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::sevenz {

// A 7-Zip archive: its version tag.
Result<std::vector<Tag>> read_7z(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::sevenz
