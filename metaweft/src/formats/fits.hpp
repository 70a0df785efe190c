#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::fits {

// A FITS file: header-card tags.
Result<std::vector<Tag>> read_fits(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::fits
