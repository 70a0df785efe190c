#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::dv {

// A DV stream; file_size is the whole file's length.
Result<std::vector<Tag>> read_dv(std::span<const std::uint8_t> data, std::uint64_t file_size);

}  // namespace metaweft::formats::dv
