#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::sony_pmp {

// A Sony PMP still image: header tags and those of its embedded JPEG.
Result<std::vector<Tag>> read_sony_pmp(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::sony_pmp
