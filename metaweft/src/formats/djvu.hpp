#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::djvu {

// A DjVu document: chunk, annotation and XMP tags.
Result<std::vector<Tag>> read_djvu(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::djvu
