#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::real_media {

// A RealMedia file: properties, content and metadata tags.
Result<std::vector<Tag>> read_real_media(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::real_media
