#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::pgf {

// A Progressive Graphics File: header tags.
Result<std::vector<Tag>> read_pgf(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::pgf
