#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::asf {

// An ASF, WMA or WMV file: tags of its header objects.
Result<std::vector<Tag>> read_asf(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::asf
