#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::macos {

// An AppleDouble sidecar: extended-attribute tags.
Result<std::vector<Tag>> read_macos(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::macos
