#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::wtv {

// A Windows Recorded TV file: attribute tags.
Result<std::vector<Tag>> read_wtv(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::wtv
