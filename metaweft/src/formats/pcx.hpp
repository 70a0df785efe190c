#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::pcx {

// A PCX image: header tags.
Result<std::vector<Tag>> read_pcx(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::pcx
