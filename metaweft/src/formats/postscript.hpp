#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::postscript {

// A PostScript or EPS file (also with a DOS EPS binary header).
Result<std::vector<Tag>> read_postscript(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::postscript
