#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::canon_raw {

// A Canon CRW (CIFF) file: tags of its CIFF directories.
Result<std::vector<Tag>> read_crw(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::canon_raw
