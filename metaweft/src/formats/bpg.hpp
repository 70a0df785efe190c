#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::bpg {

// A BPG image: header and extension tags.
Result<std::vector<Tag>> read_bpg(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::bpg
