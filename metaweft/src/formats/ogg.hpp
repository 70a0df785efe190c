#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::ogg {

// An Ogg stream: codec header and comment tags.
Result<std::vector<Tag>> read_ogg(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::ogg
