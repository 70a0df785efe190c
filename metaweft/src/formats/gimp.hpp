#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::gimp {

// A GIMP XCF file: header, property and parasite tags.
Result<std::vector<Tag>> read_xcf(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::gimp
