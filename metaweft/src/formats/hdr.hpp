#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::hdr {

// A Radiance HDR image: text-header tags.
Result<std::vector<Tag>> read_hdr(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::hdr
