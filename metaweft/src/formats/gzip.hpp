#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::gzip {

// A GZIP file: member-header tags.
Result<std::vector<Tag>> read_gzip(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::gzip
