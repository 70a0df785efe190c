#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::flashpix {

// An OLE2 compound file (FlashPix, legacy Office): summary-information tags.
Result<std::vector<Tag>> read_fpx(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::flashpix
