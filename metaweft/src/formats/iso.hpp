#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::iso {

// An ISO 9660 image: volume-descriptor tags.
Result<std::vector<Tag>> read_iso(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::iso
