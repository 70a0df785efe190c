#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::gif {

// A GIF file: header, extension, comment, ICC and XMP tags.
Result<std::vector<Tag>> read_gif(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::gif
